// Everything the settings window calls outside itself, in one record so that
// its tests can hand it stand-ins. The page uses the defaults.
import { createContext, useContext } from "react";
import { providerEndpoints } from "../companion/providers/endpoints";
import { pickNotebookFolder } from "../notebook";
import {
  applyTheme,
  buildSettings,
  claimDevice,
  fetchAccount,
  getSettings,
  hostOpener,
  saveSettings,
  sendFeedback,
  trackEvent,
  updateChecker,
  type AccountInfo,
  type Capabilities,
  type DeviceClaim,
  type FeedbackContext,
  type Settings,
  type UpdateCheckResult,
} from "../shell";
import { useCapabilities } from "../shell/views";
import { deviceDisplayName, listVoices, speakText, type Voice } from "../root/neighbours";

export interface SettingsServices {
  getSettings(): Settings;
  saveSettings(patch: Partial<Settings>): void;
  applyTheme(id: string): void;
  trackEvent(event: string, properties?: Record<string, unknown>): void;
  useCapabilities(): Capabilities;
  /** The API hosts of the two providers whose model lists the window shows. */
  anthropicApiBase(): string;
  openaiApiBase(): string;
  fetch: typeof fetch;
  accountLinkPage(): string;
  openUrl(url: string): Promise<unknown>;
  deviceDisplayName(os: string): Promise<string>;
  claimDevice(code: string, name: string, platform: string): Promise<DeviceClaim>;
  fetchAccount(token: string): Promise<AccountInfo | null>;
  sendFeedback(message: string, context: FeedbackContext, token?: string | null): Promise<void>;
  checkForUpdate(): Promise<UpdateCheckResult>;
  pickNotebookFolder(): Promise<string | undefined>;
  listVoices(): Promise<Voice[]>;
  speakText(text: string, voiceId: string): Promise<void>;
}

export const defaultSettingsServices: SettingsServices = {
  getSettings,
  saveSettings,
  applyTheme: (id) => void applyTheme(id),
  trackEvent: (event, properties) => trackEvent(event, properties),
  useCapabilities,
  anthropicApiBase: () => providerEndpoints().anthropicApiBase,
  openaiApiBase: () => providerEndpoints().openaiApiBase,
  fetch: (input, init) => fetch(input, init),
  accountLinkPage: () => buildSettings().accountLinkPage,
  openUrl: (url) => hostOpener.openUrl(url),
  deviceDisplayName,
  claimDevice,
  fetchAccount,
  sendFeedback,
  checkForUpdate: () => updateChecker.check("manual"),
  // The dialog never fails towards the window: a refusal counts as cancelled.
  pickNotebookFolder: () => pickNotebookFolder().catch(() => undefined),
  listVoices,
  speakText,
};

export const SettingsServicesContext = createContext<SettingsServices>(defaultSettingsServices);

export function useSettingsServices(): SettingsServices {
  return useContext(SettingsServicesContext);
}
