import { describe, expect, it } from "vitest";
import type { ShortcutKeyEvent } from "../shell";
import { rootKeyAction, type RootKeyAction } from "./keyboard";

// The tests run on a platform that is not Apple's, where Ctrl is the shortcut key.
const press = (key: string, change: Partial<ShortcutKeyEvent> = {}): ShortcutKeyEvent => ({
  key,
  ctrlKey: true,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  repeat: false,
  ...change,
});

const builtIn = ["journal", "doll", "ruru"];
const withCustom = [...builtIn, "c0ffee00-0000-4000-8000-000000000000"];

describe("rootKeyAction", () => {
  it.each<[string, ShortcutKeyEvent, boolean, readonly string[], RootKeyAction | undefined]>([
    ["Ctrl+, opens the settings", press(","), false, builtIn, { kind: "settings" }],
    ["Ctrl+J toggles Today", press("j"), false, builtIn, { kind: "today" }],
    ["Ctrl+K opens the search", press("k"), false, builtIn, { kind: "search" }],
    ["Ctrl+F opens the search", press("F"), false, builtIn, { kind: "search" }],
    ["Ctrl+/ opens the sheet", press("/"), false, builtIn, { kind: "cheat-sheet" }],
    ["Ctrl+Shift+? opens the sheet", press("?", { shiftKey: true }), false, builtIn, { kind: "cheat-sheet" }],
    ["Ctrl+2 selects the second entry", press("2"), false, builtIn, { kind: "companion", id: "doll" }],
    [
      "Ctrl+1 selects a planner voice in the first slot",
      press("1"),
      false,
      ["zodov", "doll", "ruru"],
      { kind: "companion", id: "zodov" },
    ],
    ["Ctrl+4 reaches no custom companion", press("4"), false, withCustom, undefined],
    ["Ctrl+N is the chat view's", press("n"), false, builtIn, undefined],
    ["Ctrl+Shift+S is the chat view's", press("S", { shiftKey: true }), false, builtIn, undefined],
    ["a held-down Ctrl+K does nothing", press("k", { repeat: true }), false, builtIn, undefined],
    ["Alt+Ctrl+K does nothing", press("k", { altKey: true }), false, builtIn, undefined],
    ["K without Ctrl does nothing", press("k", { ctrlKey: false }), false, builtIn, undefined],
    ["Escape leaves the workspace", press("Escape", { ctrlKey: false }), true, builtIn, { kind: "leave-workspace" }],
    ["Escape without a workspace is not the root's", press("Escape", { ctrlKey: false }), false, builtIn, undefined],
  ])("%s", (_name, event, workspaceOpen, companionIds, expected) => {
    expect(rootKeyAction(event, { workspaceOpen, companionIds })).toEqual(expected);
  });
});
