// The settings window's pending values: copied from the saved record when the
// window opens, changed only by its controls, and turned into one patch on
// Save. Nothing here validates; the mode switch is the one place the window
// touches the model on its own.
import { defaultModelForMode, isModelValidForMode } from "../companion/providers/models";
import { findTheme, type Settings } from "../shell";

export interface SettingsDraft {
  mode: string;
  apiKey: string;
  openaiApiKey: string;
  localEndpoint: string;
  model: string;
  theme: string;
  voiceEnabled: boolean;
  voiceId: string;
  completionSoundEnabled: boolean;
  externalNotebookPath: string;
  appleCalendarEnabled: boolean;
  appleRemindersEnabled: boolean;
  githubRepo: string;
  tavilyApiKey: string;
  devMode: boolean;
  telemetryEnabled: boolean;
}

export type SettingsTabId = "ai" | "appearance" | "companion" | "notebook" | "advanced";

export const settingsTabs: readonly { id: SettingsTabId; label: string }[] = [
  { id: "ai", label: "AI Source" },
  { id: "appearance", label: "Appearance" },
  { id: "companion", label: "Companion" },
  { id: "notebook", label: "Notebook" },
  { id: "advanced", label: "Advanced" },
];

const text = (value: unknown) => (typeof value === "string" ? value : "");

export function draftFromSettings(settings: Settings): SettingsDraft {
  return {
    mode: text(settings.mode),
    apiKey: text(settings.apiKey),
    openaiApiKey: text(settings.openaiApiKey),
    localEndpoint: text(settings.localEndpoint),
    model: text(settings.model),
    theme: findTheme(settings.theme).id,
    voiceEnabled: Boolean(settings.voiceEnabled),
    voiceId: text(settings.voiceId),
    completionSoundEnabled: settings.completionSoundEnabled !== false,
    externalNotebookPath: text(settings.externalNotebookPath),
    appleCalendarEnabled: Boolean(settings.appleCalendarEnabled),
    appleRemindersEnabled: Boolean(settings.appleRemindersEnabled),
    githubRepo: text(settings.githubRepo),
    tavilyApiKey: text(settings.tavilyApiKey),
    devMode: Boolean(settings.devMode),
    telemetryEnabled: Boolean(settings.telemetryEnabled),
  };
}

/** Choosing an AI source keeps the model when the source accepts it, else takes the source's default. */
export function switchMode(draft: SettingsDraft, mode: string): SettingsDraft {
  return { ...draft, mode, model: isModelValidForMode(draft.model, mode) ? draft.model : defaultModelForMode(mode) };
}

/** The patch that Save stores: exactly the window's fields. */
export function savePatch(draft: SettingsDraft, saved: Settings): Partial<Settings> {
  const savedDirs = Array.isArray(saved.writableDirs) ? saved.writableDirs : [];
  const writableDirs = draft.externalNotebookPath === "" ? [] : savedDirs.length > 0 ? [...savedDirs] : ["Journal"];
  return {
    mode: draft.mode,
    apiKey: draft.apiKey,
    localEndpoint: draft.localEndpoint,
    model: draft.model,
    externalNotebookPath: draft.externalNotebookPath,
    writableDirs,
    appleCalendarEnabled: draft.appleCalendarEnabled,
    appleRemindersEnabled: draft.appleRemindersEnabled,
    githubRepo: draft.githubRepo.trim(),
    tavilyApiKey: draft.tavilyApiKey.trim(),
    openaiApiKey: draft.openaiApiKey.trim(),
    devMode: draft.devMode,
    telemetryEnabled: draft.telemetryEnabled,
    voiceEnabled: draft.voiceEnabled,
    voiceId: draft.voiceId,
    completionSoundEnabled: draft.completionSoundEnabled,
    theme: draft.theme,
  };
}

/** A path as the window shows it: the user folder as "~". */
export function tildePath(path: string): string {
  return path.replace(/^\/(?:Users|home)\/[^/]+(?=\/|$)/, "~");
}
