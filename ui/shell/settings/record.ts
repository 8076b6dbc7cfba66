// The settings record: its fields and defaults, the migration of keys written
// by earlier versions, and the small rules other parts derive from it.
import { secretFields, type SecretField } from "./secretFields";

export { secretFields, type SecretField };

export type AiMode = "pelmora" | "claude" | "openai" | "local";

/** A companion made by the user; its own module owns the full record. */
export interface StoredCustomCompanion {
  id: string;
  name: string;
  image?: string;
  theme?: Record<string, string>;
  [key: string]: unknown;
}

/** Per-companion overrides; their own module owns the full record. */
export interface StoredCompanionConfig {
  name?: string;
  customPrompt?: string;
  voiceId?: string;
  [key: string]: unknown;
}

export interface Settings {
  apiKey: string;
  mode: AiMode | (string & {});
  localEndpoint: string;
  model: string;
  orvelHome: string;
  externalNotebookPath: string;
  writableDirs: string[];
  onboardingComplete: boolean;
  habitGoal: string;
  longTermGoal: string;
  appleCalendarEnabled: boolean;
  appleRemindersEnabled: boolean;
  githubRepo: string;
  tavilyApiKey: string;
  openaiApiKey: string;
  devMode: boolean;
  voiceEnabled: boolean;
  voiceId: string;
  completionSoundEnabled: boolean;
  telemetryEnabled: boolean;
  telemetryInstallId: string;
  theme: string;
  companionListCollapsed: boolean;
  deviceToken?: string;
  accountEmail?: string;
  deviceName?: string;
  customCompanions?: Record<string, StoredCustomCompanion>;
  companionConfigs?: Record<string, StoredCompanionConfig>;
  /** Keys this version does not define are carried through load and save. */
  [key: string]: unknown;
}

export const defaultSettings: Readonly<Settings> = Object.freeze({
  apiKey: "",
  mode: "pelmora",
  localEndpoint: "http://localhost:11435",
  model: "claude-haiku-4-5",
  orvelHome: "",
  externalNotebookPath: "",
  writableDirs: [],
  onboardingComplete: false,
  habitGoal: "",
  longTermGoal: "",
  appleCalendarEnabled: false,
  appleRemindersEnabled: false,
  githubRepo: "",
  tavilyApiKey: "",
  openaiApiKey: "",
  devMode: false,
  voiceEnabled: false,
  voiceId: "",
  completionSoundEnabled: true,
  telemetryEnabled: false,
  telemetryInstallId: "",
  theme: "dark",
  companionListCollapsed: false,
});

/** Keys of earlier versions that a save drops once they were migrated. */
export const legacyKeys = ["notebookPath", "externalVaultPath"] as const;

/** The storage stamp carried by both copies and removed by normalisation. */
export const savedAtKey = "_savedAt";

/** Applies the migrations of earlier versions' keys to a raw stored record, in place. */
function migrate(raw: Record<string, unknown>): void {
  if (!("externalNotebookPath" in raw) && "externalVaultPath" in raw) {
    raw.externalNotebookPath = raw.externalVaultPath;
  }
  if (!("externalNotebookPath" in raw) && typeof raw.notebookPath === "string" && raw.notebookPath !== "") {
    raw.externalNotebookPath = raw.notebookPath;
  }
  const configs = raw.companionConfigs;
  if (typeof configs === "object" && configs !== null && "mech" in configs) {
    const table = configs as Record<string, unknown>;
    if (!("rirar" in table)) table.rirar = table.mech;
    delete table.mech;
  }
}

/** A raw stored record made into a settings record: migrated, unstamped, over the defaults. */
export function normalizeSettings(raw: Record<string, unknown>): Settings {
  migrate(raw);
  delete raw[savedAtKey];
  const settings = { ...defaultSettings, ...raw } as Settings;
  if (!("writableDirs" in raw)) settings.writableDirs = [];
  return settings;
}

/** A copy of the record without the secret fields. */
export function withoutSecrets(record: Record<string, unknown>): Record<string, unknown> {
  const copy = { ...record };
  for (const field of secretFields) delete copy[field];
  return copy;
}

/** The storage stamp of a stored copy; missing or not a number counts as 0. */
export function stampOf(record: Record<string, unknown> | undefined): number {
  const stamp = record?.[savedAtKey];
  return typeof stamp === "number" && Number.isFinite(stamp) ? stamp : 0;
}

/** The Anthropic key to send: the stored one when it has at least 4 characters. */
export function claudeApiKey(settings: Settings): string {
  return typeof settings.apiKey === "string" && settings.apiKey.length >= 4 ? settings.apiKey : "";
}

/** Whether the linked cloud account may be used: mode "pelmora" with a device token. */
export function hasCloudAccess(settings: Settings): boolean {
  return settings.mode === "pelmora" && (settings.deviceToken ?? "").length >= 4;
}

/** Whether the chosen AI source can take a message now. */
export function isAiSourceReady(settings: Settings): boolean {
  switch (settings.mode) {
    case "pelmora":
      return hasCloudAccess(settings);
    case "claude":
      return claudeApiKey(settings).length >= 4;
    case "openai":
      return (settings.openaiApiKey ?? "").length >= 4;
    default:
      return settings.localEndpoint !== "";
  }
}

/** The notebook home and the external notebook, empty ones left out. */
export function notebookRoots(settings: Settings): string[] {
  return [settings.orvelHome, settings.externalNotebookPath].filter((root) => root !== "");
}
