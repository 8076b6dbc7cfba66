import { describe, expect, it } from "vitest";
import { shortcutsFor, type ShortcutKeyEvent } from "./shortcuts";

const mac = shortcutsFor("MacIntel");
const linux = shortcutsFor("Linux x86_64");

type Mods = Partial<Omit<ShortcutKeyEvent, "key">>;
const press = (key: string, mods: Mods = {}): ShortcutKeyEvent => ({
  key,
  metaKey: false,
  ctrlKey: false,
  altKey: false,
  shiftKey: false,
  repeat: false,
  ...mods,
});

// Each platform's primary modifier, and the modifier that must not be held with it.
const platforms = [
  { name: "Apple", set: mac, primary: { metaKey: true }, other: { ctrlKey: true } },
  { name: "Linux", set: linux, primary: { ctrlKey: true }, other: { metaKey: true } },
] as const;

describe.each(platforms)("shortcutForKey on $name", ({ set, primary, other }) => {
  it.each([
    [",", false, { kind: "settings" }],
    ["n", false, { kind: "new-chat" }],
    ["J", false, { kind: "today" }],
    ["/", false, { kind: "cheat-sheet" }],
    ["k", false, { kind: "search" }],
    ["f", false, { kind: "search" }],
    ["1", false, { kind: "companion", index: 0 }],
    ["3", false, { kind: "companion", index: 2 }],
    ["4", false, undefined],
    ["s", false, undefined],
    ["S", true, { kind: "summarize" }],
    ["s", true, { kind: "summarize" }],
    ["?", true, { kind: "cheat-sheet" }],
    ["/", true, { kind: "cheat-sheet" }],
    ["k", true, undefined],
  ])("%s (shift %s)", (key, shiftKey, expected) => {
    expect(set.shortcutForKey(press(key, { ...primary, shiftKey }))).toEqual(expected);
  });

  it("needs the primary modifier alone and ignores auto-repeat", () => {
    expect(set.shortcutForKey(press("k"))).toBeUndefined();
    expect(set.shortcutForKey(press("k", { ...primary, ...other }))).toBeUndefined();
    expect(set.shortcutForKey(press("k", { ...primary, altKey: true }))).toBeUndefined();
    expect(set.shortcutForKey(press("k", { ...primary, repeat: true }))).toBeUndefined();
    expect(set.shortcutForKey(press("k", other))).toBeUndefined();
  });
});

describe("labels", () => {
  it.each([
    ["settingsShortcutLabel", "⌘,", "Ctrl+,"],
    ["newChatShortcutLabel", "⌘N", "Ctrl+N"],
    ["summarizeShortcutLabel", "⌘⇧S", "Ctrl+Shift+S"],
    ["todayShortcutLabel", "⌘J", "Ctrl+J"],
    ["cheatSheetShortcutLabel", "⌘/", "Ctrl+/"],
    ["searchShortcutLabel", "⌘K / ⌘F", "Ctrl+K / Ctrl+F"],
    ["companionRangeShortcutLabel", "⌘1–⌘3", "Ctrl+1–Ctrl+3"],
    ["globalShortcutLabel", "⌘⇧Space", "Ctrl+Shift+Space"],
  ] as const)("%s", (name, apple, other) => {
    expect(mac[name]).toBe(apple);
    expect(linux[name]).toBe(other);
  });

  it("labels the first three companions only", () => {
    expect([1, 2, 3, 4, 0].map((n) => linux.companionShortcutLabel(n))).toEqual([
      "Ctrl+1",
      "Ctrl+2",
      "Ctrl+3",
      undefined,
      undefined,
    ]);
    expect(mac.companionShortcutLabel(2)).toBe("⌘2");
  });

  it.each([
    ["MacIntel", "⌘⇧Space"],
    ["iPhone", "⌘⇧Space"],
    ["Mozilla/5.0 (iPad; CPU OS 17_0)", "⌘⇧Space"],
    ["Linux x86_64", "Ctrl+Shift+Space"],
    ["", "Ctrl+Shift+Space"],
  ])("platform %j gives the global label %s", (platform, label) => {
    expect(shortcutsFor(platform).globalShortcutLabel).toBe(label);
  });

  it("lists the sheet's rows in order with the platform's keys", () => {
    expect(linux.shortcutCheatSheet.map((row) => [row.keys, row.label])).toEqual([
      ["Ctrl+K / Ctrl+F", "Search your notebook"],
      ["Ctrl+,", "Open Settings"],
      ["Ctrl+N", "New chat"],
      ["Ctrl+Shift+S", "Summarize this chat into a fresh one"],
      ["Ctrl+J", "Toggle the Today panel"],
      ["Ctrl+1–Ctrl+3", "Switch companion"],
      ["Ctrl+/", "Show these shortcuts"],
      ["Esc", "Close the open panel, or leave the notebook"],
    ]);
    expect(mac.shortcutCheatSheet[0]?.keys).toBe("⌘K / ⌘F");
  });
});
