// A handle for the end-to-end driver. It exists only inside the application
// window while WebDriver controls it (the host allows that only when started
// with --automation), and lets the driver point the outside services at
// loopback fakes, as the unit tests do with the override functions.
import { overrideProviderEndpoints, type ProviderEndpoints } from "../companion/providers/endpoints";
import { isDesktopApp, overrideBuildSettings, type BuildSettings } from "../shell";

export type AutomationEndpoints = Partial<Pick<BuildSettings, "serviceApiBase" | "accountLinkPage">> &
  Partial<ProviderEndpoints>;

export interface AutomationHandle {
  overrideEndpoints(endpoints: AutomationEndpoints): void;
}

declare global {
  interface Window {
    __PELMORA_AUTOMATION__?: AutomationHandle;
  }
}

export function installAutomationHandle(): void {
  if (!isDesktopApp() || typeof navigator === "undefined" || navigator.webdriver !== true) return;
  const handle: AutomationHandle = {
    overrideEndpoints({ serviceApiBase, accountLinkPage, anthropicApiBase, openaiApiBase, tavilyApiBase }) {
      overrideBuildSettings({
        ...(serviceApiBase !== undefined && { serviceApiBase }),
        ...(accountLinkPage !== undefined && { accountLinkPage }),
      });
      overrideProviderEndpoints({ anthropicApiBase, openaiApiBase, tavilyApiBase });
    },
  };
  Object.defineProperty(window, "__PELMORA_AUTOMATION__", { value: Object.freeze(handle), enumerable: false });
}
