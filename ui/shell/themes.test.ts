// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import { applyTheme, findTheme, inkRamp, themeTokenNames, themes } from "./themes";

beforeEach(() => {
  document.documentElement.removeAttribute("data-theme");
  document.documentElement.removeAttribute("style");
});

describe("applyTheme", () => {
  it.each([
    ["dark", "dark", "#131315", "rgba(0, 0, 0, 0.6)"],
    ["paper", "paper", "#f3ead8", "rgba(41, 30, 18, 0.55)"],
    ["eink", "eink", "#f4f4f2", "rgba(20, 20, 22, 0.5)"],
    ["contrast", "contrast", "#000000", "rgba(0, 0, 0, 0.78)"],
    ["sepia", "dark", "#131315", "rgba(0, 0, 0, 0.6)"],
    ["", "dark", "#131315", "rgba(0, 0, 0, 0.6)"],
  ])("%j writes data-theme %s and its tokens", (id, applied, surface, scrim) => {
    const theme = applyTheme(id);
    const root = document.documentElement;
    expect(theme.id).toBe(applied);
    expect(root.getAttribute("data-theme")).toBe(applied);
    expect(root.style.getPropertyValue("--app-surface")).toBe(surface);
    expect(root.style.getPropertyValue("--app-scrim")).toBe(scrim);
    for (const token of themeTokenNames) {
      expect(root.style.getPropertyValue(`--app-${token}`)).toBe(theme.tokens[token]);
    }
  });

  it("answers the theme without a document", () => {
    expect(applyTheme("paper", undefined).name).toBe("Paper");
  });
});

describe("the theme table", () => {
  it("has four themes in picker order, each with all 19 tokens and a ramp", () => {
    expect(themes.map((t) => [t.id, t.name, t.scheme])).toEqual([
      ["dark", "Orvel Dark", "dark"],
      ["paper", "Paper", "light"],
      ["eink", "E-Ink", "light"],
      ["contrast", "High Contrast", "dark"],
    ]);
    expect(themeTokenNames).toHaveLength(19);
    for (const theme of themes) {
      expect(Object.keys(theme.tokens).sort()).toEqual([...themeTokenNames].sort());
      expect(Object.keys(inkRamp[theme.id] ?? {})).toEqual(["20", "25", "30", "35", "40", "50", "55", "60"]);
    }
    expect(findTheme(undefined).id).toBe("dark");
  });
});
