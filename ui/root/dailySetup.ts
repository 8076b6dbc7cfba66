// The once-a-day opening of the daily setup. The day is the logical day, which
// turns at 04:00, so a late night still belongs to the day before.
import { readStored, writeStored } from "../shell/storage";

export const dailySetupLastKey = "orvel-daily-setup-last";

/** The logical day on which the daily setup last opened, if any. */
export function lastDailySetupDay(storage: Storage | undefined): string | undefined {
  return readStored(dailySetupLastKey, storage);
}

export function recordDailySetupDay(storage: Storage | undefined, day: string): void {
  writeStored(dailySetupLastKey, day, storage);
}

/** The daily setup opens by itself when it has not opened on this logical day. */
export function dailySetupDue(storage: Storage | undefined, today: string): boolean {
  return lastDailySetupDay(storage) !== today;
}

/** The chat view's banner: the day turned without a daily setup, and the banner was not dismissed today. */
export function dailySetupStale(storage: Storage | undefined, today: string, dismissedDay: string | null): boolean {
  return lastDailySetupDay(storage) !== today && dismissedDay !== today;
}
