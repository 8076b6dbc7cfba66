// A handle on the shell's browser fallbacks, put on the page only outside the
// application window. The browser tests drive the settings store, the
// capabilities and the staged-update stand-in through it; inside the window
// it never exists.
import { readLocalRoster } from "./browserRoster";
import { getCapabilities } from "./capabilities";
import { flushSettings, getSettings, loadSettings, saveSettings } from "./settings";
import { updateChecker } from "./updates";

export interface BrowserShellHandle {
  loadSettings: typeof loadSettings;
  getSettings: typeof getSettings;
  saveSettings: typeof saveSettings;
  flushSettings: typeof flushSettings;
  getCapabilities: typeof getCapabilities;
  /** A manual update check; answers the status and the staged version, if any. */
  checkForUpdate(): Promise<{ status: string; version?: string }>;
  readLocalRoster: typeof readLocalRoster;
}

declare global {
  interface Window {
    __PELMORA_BROWSER_SHELL__?: BrowserShellHandle;
  }
}

export function installBrowserDebug(): void {
  window.__PELMORA_BROWSER_SHELL__ = {
    loadSettings,
    getSettings,
    saveSettings,
    flushSettings,
    getCapabilities,
    async checkForUpdate() {
      const result = await updateChecker.check("manual");
      return result.status === "staged" ? { status: result.status, version: result.update.version } : result;
    },
    readLocalRoster,
  };
}
