// The texts of the settings window's update check.
import { appVersion, type UpdateCheckResult } from "../../shell";

/** The maker's web site, where the latest build can always be downloaded. */
export const makerSiteAddress = "pelmora.app";

export function versionLine(version: string = appVersion()): string {
  return version === "dev" ? "Pelmora (dev build)" : `Pelmora v${version}`;
}

export function updateResultLine(result: UpdateCheckResult): string {
  switch (result.status) {
    case "none":
      return "You're on the latest version.";
    case "staged":
      return `Update ${result.update.version} downloaded — restart to apply.`;
    case "failed":
      return `Couldn't check for updates — ${result.error.name}: ${result.error.message}. Check your connection and try again, or download the latest build from ${makerSiteAddress}.`;
  }
}

/** A check whose call itself failed reads like any failed check. */
export function failedCheck(error: unknown): UpdateCheckResult {
  return {
    status: "failed",
    error: { name: "UnknownError", message: error instanceof Error ? error.message : String(error) },
  };
}
