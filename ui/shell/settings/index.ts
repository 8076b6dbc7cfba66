// The page's one settings store, over the host's services.
import { defaultSettingsPorts } from "./defaultPorts";
import { createSettingsStore } from "./store";

export * from "./record";
export { createSettingsStore, localSettingsKey, settingsWriteDelayMs, type SettingsStore } from "./store";
export type { SettingsPorts, SettingsFiles, SecretStore, FlushTriggers } from "./ports";

const store = createSettingsStore(defaultSettingsPorts());

export const {
  loadSettings,
  getSettings,
  saveSettings,
  readStoredSettings,
  settingsFilePath,
  writeSettingsFile,
  scheduleSettingsWrite,
  flushSettings,
  installSettingsFlush,
  unsavedSecretFields,
} = store;
