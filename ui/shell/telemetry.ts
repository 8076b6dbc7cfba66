// Opt-in usage events. Nothing leaves the application unless the settings'
// telemetryEnabled is true and the build carries a project key; every entry
// point returns at once and swallows every failure.
import { buildSettings, type BuildSettings } from "./buildSettings";
import { getSettings, saveSettings, type Settings } from "./settings";
import { pageStorage } from "./storage";
import { allowedProps, errorClassOf, osVersionFromUserAgent, telemetryPlatform } from "./telemetryEvents";
import { isoNow, localDate } from "./time";

export * from "./telemetryEvents";

export const heartbeatDayKey = "orvel:telemetry-heartbeat-day";
export const maxErrorReports = 5;

export interface TelemetryPorts {
  getSettings(): Settings;
  saveSettings(patch: Partial<Settings>): void;
  build(): Pick<BuildSettings, "telemetryCaptureUrl" | "telemetryProjectKey" | "appVersion">;
  fetch: typeof fetch;
  storage(): Storage | undefined;
  now(): Date;
  randomUUID(): string;
}

interface EventTargetLike {
  addEventListener(type: string, listener: (event: never) => void): void;
  removeEventListener(type: string, listener: (event: never) => void): void;
}

export interface Telemetry {
  trackEvent(event: string, properties?: Record<string, unknown>, options?: { timestamp?: string }): void;
  isTelemetryEnabled(): boolean;
  ensureTelemetryInstallId(): string;
  trackLaunch(): void;
  trackDailyHeartbeat(): void;
  markHeartbeatDay(): void;
  installErrorReporting(target?: EventTargetLike): () => void;
  reportError(value: unknown): void;
}

export function createTelemetry(ports: TelemetryPorts): Telemetry {
  // Error reports made since the page loaded, sent or not.
  let errorReports = 0;

  const isTelemetryEnabled = () => ports.getSettings().telemetryEnabled === true;

  function ensureTelemetryInstallId(): string {
    const existing = ports.getSettings().telemetryInstallId;
    if (typeof existing === "string" && existing !== "") return existing;
    const id = ports.randomUUID();
    ports.saveSettings({ telemetryInstallId: id });
    return id;
  }

  function trackEvent(event: string, properties: Record<string, unknown> = {}, options: { timestamp?: string } = {}) {
    try {
      if (!isTelemetryEnabled()) return;
      const { telemetryCaptureUrl, telemetryProjectKey, appVersion } = ports.build();
      if (!telemetryProjectKey) return;
      const props: Record<string, unknown> = {};
      for (const name of allowedProps(event)) {
        if (properties[name] !== undefined) props[name] = properties[name];
      }
      props.app_version = appVersion;
      props.os_version = osVersionFromUserAgent();
      props.platform = telemetryPlatform();
      const body = {
        api_key: telemetryProjectKey,
        event,
        distinct_id: ensureTelemetryInstallId(),
        properties: props,
        timestamp: options.timestamp ?? isoNow(ports.now()),
      };
      ports
        .fetch(telemetryCaptureUrl, {
          method: "POST",
          headers: { "Content-Type": "application/json" },
          body: JSON.stringify(body),
        })
        .catch(() => {});
    } catch {
      // Telemetry never disturbs the application.
    }
  }

  function markHeartbeatDay(): void {
    try {
      ports.storage()?.setItem(heartbeatDayKey, localDate(ports.now()));
    } catch {
      // A day that cannot be stored only means one more heartbeat.
    }
  }

  function trackLaunch(): void {
    if (!isTelemetryEnabled()) return;
    trackEvent("app_open", { kind: "launch" });
    markHeartbeatDay();
  }

  function trackDailyHeartbeat(): void {
    if (!isTelemetryEnabled()) return;
    const today = localDate(ports.now());
    let stored: string | null;
    try {
      const storage = ports.storage();
      if (!storage) return;
      stored = storage.getItem(heartbeatDayKey);
    } catch {
      return;
    }
    if (stored === today) return;
    trackEvent("app_open", { kind: "heartbeat" });
    markHeartbeatDay();
  }

  function reportError(value: unknown): void {
    if (errorReports >= maxErrorReports) return;
    errorReports += 1;
    trackEvent("error", { error_class: errorClassOf(value) });
  }

  function installErrorReporting(target?: EventTargetLike): () => void {
    const page = target ?? (typeof window === "undefined" ? undefined : (window as unknown as EventTargetLike));
    if (!page || typeof page.addEventListener !== "function") return () => {};
    const onError = (event: { error?: unknown }) => reportError(event.error ?? new Error());
    const onRejection = (event: { reason?: unknown }) => reportError(event.reason);
    page.addEventListener("error", onError);
    page.addEventListener("unhandledrejection", onRejection);
    return () => {
      page.removeEventListener("error", onError);
      page.removeEventListener("unhandledrejection", onRejection);
    };
  }

  return {
    trackEvent,
    isTelemetryEnabled,
    ensureTelemetryInstallId,
    trackLaunch,
    trackDailyHeartbeat,
    markHeartbeatDay,
    installErrorReporting,
    reportError,
  };
}

const telemetry = createTelemetry({
  getSettings,
  saveSettings,
  build: buildSettings,
  fetch: (input, init) => fetch(input, init),
  storage: pageStorage,
  now: () => new Date(),
  randomUUID: () => crypto.randomUUID(),
});

export const {
  trackEvent,
  isTelemetryEnabled,
  ensureTelemetryInstallId,
  trackLaunch,
  trackDailyHeartbeat,
  markHeartbeatDay,
  installErrorReporting,
  reportError,
} = telemetry;
