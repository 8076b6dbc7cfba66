// In-window keyboard shortcuts: the key press to shortcut rule and the label
// texts. Apple platforms use Command (without Control or Option); every other
// platform uses Ctrl (without Alt or the Super/Meta key), with labels such as
// "Ctrl+J". The system-wide shortcut is the host's; only its label is here.

export type AppShortcutKind = "summarize" | "cheat-sheet" | "settings" | "new-chat" | "today" | "search" | "companion";

export interface AppShortcut {
  kind: AppShortcutKind;
  /** Only for "companion": the 0-based slot of the sidebar's companion list. */
  index?: number;
}

/** The part of a key-down event that the rule reads. */
export interface ShortcutKeyEvent {
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  altKey: boolean;
  shiftKey: boolean;
  repeat: boolean;
}

export interface CheatSheetRow {
  keys: string;
  label: string;
}

export const companionShortcutCount = 3;

export interface ShortcutSet {
  shortcutForKey(event: ShortcutKeyEvent): AppShortcut | undefined;
  settingsShortcutLabel: string;
  newChatShortcutLabel: string;
  summarizeShortcutLabel: string;
  todayShortcutLabel: string;
  cheatSheetShortcutLabel: string;
  searchShortcutLabel: string;
  companionRangeShortcutLabel: string;
  companionShortcutLabel(n: number): string | undefined;
  globalShortcutLabel: string;
  shortcutCheatSheet: readonly CheatSheetRow[];
}

/** Whether a platform string (navigator platform or user agent) names an Apple platform. */
export function isApplePlatform(platform: string): boolean {
  return /mac|iphone|ipad/i.test(platform);
}

/** The navigator's platform, else its user agent, else the empty text. */
export function shortcutPlatformString(): string {
  if (typeof navigator === "undefined") return "";
  return navigator.platform || navigator.userAgent || "";
}

function shortcutFromKey(key: string, shift: boolean): AppShortcut | undefined {
  const value = key.toLowerCase();
  if (shift) {
    if (value === "s") return { kind: "summarize" };
    if (value === "?" || value === "/") return { kind: "cheat-sheet" };
    return undefined;
  }
  switch (value) {
    case ",":
      return { kind: "settings" };
    case "n":
      return { kind: "new-chat" };
    case "j":
      return { kind: "today" };
    case "/":
      return { kind: "cheat-sheet" };
    case "k":
    case "f":
      return { kind: "search" };
  }
  if (/^[1-9]$/.test(value) && Number(value) <= companionShortcutCount) {
    return { kind: "companion", index: Number(value) - 1 };
  }
  return undefined;
}

/** The shortcut rule and labels of one platform. */
export function shortcutsFor(platform: string): ShortcutSet {
  const apple = isApplePlatform(platform);
  const mod = apple ? "⌘" : "Ctrl+";
  const shiftMod = apple ? "⌘⇧" : "Ctrl+Shift+";
  const searchShortcutLabel = `${mod}K / ${mod}F`;
  const companionRangeShortcutLabel = `${mod}1–${mod}${companionShortcutCount}`;
  const labels = {
    settingsShortcutLabel: `${mod},`,
    newChatShortcutLabel: `${mod}N`,
    summarizeShortcutLabel: `${shiftMod}S`,
    todayShortcutLabel: `${mod}J`,
    cheatSheetShortcutLabel: `${mod}/`,
    searchShortcutLabel,
    companionRangeShortcutLabel,
  };
  return {
    ...labels,
    shortcutForKey(event) {
      const primary = apple ? event.metaKey : event.ctrlKey;
      const excluded = apple ? event.ctrlKey : event.metaKey;
      if (!primary || excluded || event.altKey || event.repeat) return undefined;
      return shortcutFromKey(event.key, event.shiftKey);
    },
    companionShortcutLabel(n) {
      return Number.isInteger(n) && n >= 1 && n <= companionShortcutCount ? `${mod}${n}` : undefined;
    },
    globalShortcutLabel: apple ? "⌘⇧Space" : "Ctrl+Shift+Space",
    shortcutCheatSheet: [
      { keys: searchShortcutLabel, label: "Search your notebook" },
      { keys: labels.settingsShortcutLabel, label: "Open Settings" },
      { keys: labels.newChatShortcutLabel, label: "New chat" },
      { keys: labels.summarizeShortcutLabel, label: "Summarize this chat into a fresh one" },
      { keys: labels.todayShortcutLabel, label: "Toggle the Today panel" },
      { keys: companionRangeShortcutLabel, label: "Switch companion" },
      { keys: labels.cheatSheetShortcutLabel, label: "Show these shortcuts" },
      { keys: "Esc", label: "Close the open panel, or leave the notebook" },
    ],
  };
}

// The labels are fixed when the web UI loads, from the platform it runs on.
const current = shortcutsFor(shortcutPlatformString());

export const {
  shortcutForKey,
  settingsShortcutLabel,
  newChatShortcutLabel,
  summarizeShortcutLabel,
  todayShortcutLabel,
  cheatSheetShortcutLabel,
  searchShortcutLabel,
  companionRangeShortcutLabel,
  companionShortcutLabel,
  globalShortcutLabel,
  shortcutCheatSheet,
} = current;
