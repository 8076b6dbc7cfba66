import { describe, expect, it } from "vitest";
import { testSettings } from "../testing/providersFake";
import { companionFromSheet, companionInitials, emptyCharacterSheet, sheetFromCompanion } from "./custom";
import { builtInCompanionIds } from "./ids";
import { customPalette, hexToRgb, validHexColor } from "./palettes";
import { planningContract } from "./personas";
import { companionDisplayName, companionPersonaBlock, companionVoiceId, sidebarCompanions } from "./resolve";

describe("companionInitials", () => {
  it.each([
    ["   ", "?"],
    ["ada", "AD"],
    ["Mary Ann Smith", "MA"],
    ["x", "X"],
    ["  jo   beth ", "JB"],
  ])("%j gives %s", (name, initials) => {
    expect(companionInitials(name)).toBe(initials);
  });
});

describe("colours", () => {
  it.each([
    ["#3B82F6", [59, 130, 246]],
    ["#abc", [170, 187, 204]],
    [" 00ff00 ", [0, 255, 0]],
    ["#12zz56", [122, 92, 255]],
    ["#1234", [122, 92, 255]],
    ["", [122, 92, 255]],
  ])("hexToRgb(%j)", (colour, rgb) => {
    expect(hexToRgb(colour)).toEqual(rgb);
  });

  it("derives the custom surface, border and glow from the primary", () => {
    expect(customPalette("#3B82F6", "#93C5FD")).toEqual({
      primary: "#3B82F6",
      accent: "#93C5FD",
      surface: "rgba(59, 130, 246, 0.12)",
      border: "rgba(59, 130, 246, 0.26)",
      glow: "rgba(59, 130, 246, 0.20)",
    });
  });

  it.each([
    ["#A1b2C3", "#A1b2C3"],
    ["#abc", "#000000"],
    ["red", "#000000"],
    ["#A1B2C3 ", "#000000"],
  ])("validHexColor(%j)", (value, expected) => {
    expect(validHexColor(value, "#000000")).toBe(expected);
  });
});

describe("custom companion records", () => {
  it("trims the sheet, replaces unusable colours and keeps id and creation time", () => {
    const sheet = {
      ...emptyCharacterSheet,
      name: " Pip Sparrow ",
      hook: " Hi. ",
      personality: "- one\n- two",
      primary: "blue",
      accent: "#ffaa00",
    };
    const companion = companionFromSheet(sheet, "id-1", "2026-01-01T00:00:00.000Z");
    expect(companion).toMatchObject({
      id: "id-1",
      name: "Pip Sparrow",
      hook: "Hi.",
      initials: "PS",
      createdAt: "2026-01-01T00:00:00.000Z",
    });
    expect(companion.theme).toEqual(customPalette("#7A5CFF", "#ffaa00"));
    expect("image" in companion).toBe(false);
    expect(sheetFromCompanion(companion)).toEqual({ ...sheet, name: "Pip Sparrow", hook: "Hi.", primary: "#7A5CFF" });
  });
});

describe("resolving companions from the settings", () => {
  const custom = {
    "c-1": {
      id: "c-1",
      name: "Pip",
      hook: "A sparrow.",
      lore: "Lives in a hedge.",
      personality: "- chirpy\n- bold",
      voice: "Quick.",
    },
    empty: null as never,
  };
  const settings = testSettings({
    customCompanions: custom,
    companionConfigs: { journal: { name: "Red" }, "c-1": { voiceId: "voice-pip" }, doll: { name: "  " } },
    voiceId: "voice-default",
  });

  it.each([
    ["rirar", ["rirar", "doll", "ruru", "c-1"]],
    ["doll", ["journal", "doll", "ruru", "c-1"]],
    ["c-1", ["journal", "doll", "ruru", "c-1"]],
  ])("lists the sidebar with %s selected", (selected, ids) => {
    const entries = sidebarCompanions(settings.customCompanions, selected);
    expect(entries.map((entry) => entry.type)).toEqual(ids);
    expect(entries[0]?.name).toBe(selected === "rirar" ? "Rirar" : "Orvel");
    expect(entries.at(-1)?.name).toBe("Pip");
  });

  it.each([
    ["journal", "Red"],
    ["doll", "Zaza"],
    ["c-1", "Pip"],
    ["deleted", "Companion"],
  ])("names %s %s", (id, name) => {
    expect(companionDisplayName(settings, id)).toBe(name);
  });

  it("gives the planner voices the planning contract and the others none", () => {
    for (const id of builtInCompanionIds) {
      const block = companionPersonaBlock(settings, id) ?? "";
      expect(block.startsWith("## Companion persona — you are ")).toBe(true);
      expect(block.includes(planningContract)).toBe(id !== "doll" && id !== "ruru");
      expect(block.endsWith("Where this differs from the base voice above, this persona wins.")).toBe(true);
    }
  });

  it("builds a custom companion's block from its own record, personality unchanged", () => {
    expect(companionPersonaBlock(settings, "c-1")).toBe(
      "## Companion persona — you are Pip\n\nA sparrow.\n\nLives in a hedge.\n\nPersonality:\n- chirpy\n- bold\n\nVoice: Quick.",
    );
  });

  it.each([undefined, "", "deleted"])("gives no block for %j", (id) => {
    expect(companionPersonaBlock(settings, id)).toBeUndefined();
  });

  it.each([
    ["c-1", "voice-pip"],
    ["journal", "voice-default"],
  ])("reads %s in %s", (id, voice) => {
    expect(companionVoiceId(settings, id)).toBe(voice);
  });
});
