// Values fixed when the web UI is built. A build may set each through a
// VITE_* environment variable; otherwise the production value below holds.
// Tests point them at loopback fakes with overrideBuildSettings.
import { version as packageVersion } from "../../package.json";

export interface BuildSettings {
  /** Base URL of the maker's service API, without a trailing slash. */
  serviceApiBase: string;
  /** The web page where the user obtains a link code. */
  accountLinkPage: string;
  /** The usage-event capture endpoint (host followed by "/i/v0/e/"). */
  telemetryCaptureUrl: string;
  /** Project key of the telemetry service; empty sends nothing at all. */
  telemetryProjectKey: string;
  /** The application version built into the web UI, "dev" when the build carries none. */
  appVersion: string;
}

function nonEmpty(value: string | undefined): string | undefined {
  const trimmed = value?.trim();
  return trimmed ? trimmed : undefined;
}

function withoutTrailingSlash(url: string): string {
  return url.replace(/\/+$/, "");
}

// Vite replaces import.meta.env at build time; under plain Node (the fakes'
// command line) it does not exist, so every read tolerates its absence.
const env: Partial<ImportMetaEnv> = import.meta.env ?? {};

const builtIn: BuildSettings = {
  serviceApiBase: withoutTrailingSlash(nonEmpty(env.VITE_SERVICE_API_BASE) ?? "https://api.pelmora.app"),
  accountLinkPage: nonEmpty(env.VITE_ACCOUNT_LINK_PAGE) ?? "https://pelmora.app/link",
  telemetryCaptureUrl: nonEmpty(env.VITE_TELEMETRY_CAPTURE_URL) ?? "https://us.i.posthog.com/i/v0/e/",
  telemetryProjectKey: nonEmpty(env.VITE_TELEMETRY_PROJECT_KEY) ?? "",
  appVersion: nonEmpty(env.VITE_APP_VERSION) ?? nonEmpty(packageVersion) ?? "dev",
};

let current: BuildSettings = { ...builtIn };

/** The build settings in force. */
export function buildSettings(): BuildSettings {
  return current;
}

/**
 * Replaces some build settings until the returned function is called; for
 * tests that talk to loopback fakes.
 */
export function overrideBuildSettings(patch: Partial<BuildSettings>): () => void {
  const previous = current;
  current = { ...current, ...patch };
  if (patch.serviceApiBase !== undefined) current.serviceApiBase = withoutTrailingSlash(patch.serviceApiBase);
  return () => {
    current = previous;
  };
}
