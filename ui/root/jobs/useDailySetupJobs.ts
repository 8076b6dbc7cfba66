// The daily setup's own jobs: the automatic opening once per logical day, the
// reminder that offers it when the day turns while the window is open, and
// the tray's request.
import { useEffect, type RefObject } from "react";
import { logicalDay } from "../../notebook";
import { dailySetupDue, dailySetupStale } from "../dailySetup";
import type { RootServices } from "../services";
import { trayDailySetupEvent } from "../services";
import { dailySetupReminderIntervalMs } from "./timings";

export function useDailySetupJobs(
  services: RootServices,
  onboardingComplete: boolean,
  runDailySetup: RefObject<() => void>,
  staleDismissedDay: RefObject<string | null>,
  setStale: (stale: boolean) => void,
): void {
  useEffect(() => {
    if (!onboardingComplete) return;
    if (dailySetupDue(services.storage(), logicalDay(services.now()))) runDailySetup.current();
    const reminder = setInterval(() => {
      setStale(dailySetupStale(services.storage(), logicalDay(services.now()), staleDismissedDay.current));
    }, dailySetupReminderIntervalMs);
    return () => clearInterval(reminder);
  }, [services, onboardingComplete, runDailySetup, staleDismissedDay, setStale]);

  useEffect(() => {
    if (!services.isDesktopApp()) return;
    let unlisten: (() => void) | undefined;
    let mounted = true;
    services
      .listen(trayDailySetupEvent, () => runDailySetup.current())
      .then((remove) => {
        if (mounted) unlisten = remove;
        else remove();
      })
      .catch(() => {});
    return () => {
      mounted = false;
      unlisten?.();
    };
  }, [services, runDailySetup]);
}
