// The root view's jobs that run while the window lives: automatic sync, the
// listeners that raise notebookVersion, telemetry, update checks and the
// source refresh. They ignore their own failures.
import { useEffect, useRef, type RefObject } from "react";
import type { Settings, StagedUpdate } from "../../shell";
import type { RootServices } from "../services";
import {
  heartbeatIntervalMs,
  launchUpdateCheckDelayMs,
  sourceRefreshIntervalMs,
  updateCheckIntervalMs,
} from "./timings";
import { useLatest } from "./useLatest";

/** Automatic sync for the window's life, and a pass after every change of the notebook. */
export function useAutoSync(services: RootServices, notebookVersion: number): void {
  useEffect(() => services.startAutoSync(), [services]);
  const firstVersion = useRef(notebookVersion);
  useEffect(() => {
    if (notebookVersion !== firstVersion.current) services.scheduleAutoSync();
  }, [services, notebookVersion]);
}

/** Task activity and syncs that pulled files mean the notebook may have changed. */
export function useNotebookChangeListeners(services: RootServices, raise: () => void): void {
  useEffect(() => {
    const stopActivity = services.onTaskActivity(() => raise());
    const stopSync = services.onSyncPulled(() => raise());
    return () => {
      stopActivity();
      stopSync();
    };
  }, [services, raise]);
}

export function useTelemetryJobs(services: RootServices): void {
  useEffect(() => {
    services.trackLaunch();
    const removeErrorReporting = services.installErrorReporting();
    const heartbeat = setInterval(() => services.trackDailyHeartbeat(), heartbeatIntervalMs);
    return () => {
      clearInterval(heartbeat);
      removeErrorReporting();
    };
  }, [services]);
}

/** A check 8 s after start and every hour; a staged update is handed on. */
export function useUpdateChecks(services: RootServices, onStaged: RefObject<(update: StagedUpdate) => void>): void {
  useEffect(() => {
    let mounted = true;
    const check = (reason: "launch" | "timer") => {
      services
        .checkForUpdate(reason)
        .then((result) => {
          if (mounted && result.status === "staged") onStaged.current(result.update);
        })
        .catch(() => {});
    };
    const launch = setTimeout(() => check("launch"), launchUpdateCheckDelayMs);
    const hourly = setInterval(() => check("timer"), updateCheckIntervalMs);
    return () => {
      mounted = false;
      clearTimeout(launch);
      clearInterval(hourly);
    };
  }, [services, onStaged]);
}

/**
 * Refreshes the source snapshots every 15 minutes with the settings of the
 * moment the timer started; a change of the home or of a source restarts it.
 */
export function useSourceRefresh(services: RootServices, settings: Settings, raise: () => void): void {
  const latest = useLatest(settings);
  const { orvelHome, appleCalendarEnabled, appleRemindersEnabled, githubRepo } = settings;
  useEffect(() => {
    if (!orvelHome) return;
    const snapshot = latest.current;
    let mounted = true;
    const timer = setInterval(() => {
      services
        .refreshSources(snapshot)
        .then((summary) => {
          if (mounted && summary) raise();
        })
        .catch(() => {});
    }, sourceRefreshIntervalMs);
    return () => {
      mounted = false;
      clearInterval(timer);
    };
  }, [services, raise, latest, orvelHome, appleCalendarEnabled, appleRemindersEnabled, githubRepo]);
}
