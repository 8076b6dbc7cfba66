import { describe, expect, it } from "vitest";
import {
  claudeApiKey,
  defaultSettings,
  hasCloudAccess,
  isAiSourceReady,
  normalizeSettings,
  notebookRoots,
  type Settings,
} from "./record";

const settings = (patch: Partial<Settings>): Settings => ({ ...defaultSettings, writableDirs: [], ...patch });

describe("normalizeSettings", () => {
  it("lays a stored record over the defaults, keeping unknown keys and dropping the stamp", () => {
    const result = normalizeSettings({ theme: "paper", futureField: { a: 1 }, _savedAt: 5 });
    expect(result).toEqual({ ...defaultSettings, theme: "paper", futureField: { a: 1 } });
    expect("_savedAt" in result).toBe(false);
    expect(Object.keys(result).slice(0, Object.keys(defaultSettings).length)).toEqual(Object.keys(defaultSettings));
  });

  it("gives each record its own writableDirs list", () => {
    const a = normalizeSettings({});
    a.writableDirs.push("Journal");
    expect(normalizeSettings({}).writableDirs).toEqual([]);
    expect(defaultSettings.writableDirs).toEqual([]);
  });

  it.each([
    ["an empty externalVaultPath wins over notebookPath", { externalVaultPath: "", notebookPath: "/n" }, ""],
    ["externalVaultPath is copied", { externalVaultPath: "/v" }, "/v"],
    ["a non-empty notebookPath is copied", { notebookPath: "/n" }, "/n"],
    ["an empty notebookPath leaves the default", { notebookPath: "" }, ""],
    ["a present externalNotebookPath is kept", { externalNotebookPath: "/e", externalVaultPath: "/v" }, "/e"],
  ])("migrates the notebook path: %s", (_name, stored, expected) => {
    const result = normalizeSettings({ ...stored });
    expect(result.externalNotebookPath).toBe(expected);
  });

  it.each([
    ["mech alone becomes rirar", { mech: { name: "M" } }, { rirar: { name: "M" } }],
    [
      "an existing rirar is kept and mech dropped",
      { mech: { name: "M" }, rirar: { name: "R" } },
      { rirar: { name: "R" } },
    ],
  ])("migrates companion configs: %s", (_name, configs, expected) => {
    expect(normalizeSettings({ companionConfigs: configs }).companionConfigs).toEqual(expected);
  });
});

describe("readiness rules", () => {
  it.each([
    ["pelmora with a token", { mode: "pelmora", deviceToken: "tok-1234" }, true],
    ["pelmora without a token", { mode: "pelmora" }, false],
    ["pelmora with a 3-character token", { mode: "pelmora", deviceToken: "abc" }, false],
    ["claude with a 4-character key", { mode: "claude", apiKey: "sk-a" }, true],
    ["claude with a 3-character key", { mode: "claude", apiKey: "sk-" }, false],
    ["openai with a key", { mode: "openai", openaiApiKey: "sk-12" }, true],
    ["openai without a key", { mode: "openai", openaiApiKey: "" }, false],
    ["local with an endpoint", { mode: "local", localEndpoint: "http://localhost:11434" }, true],
    ["local with an empty endpoint", { mode: "local", localEndpoint: "" }, false],
    ["an unknown mode counts as local", { mode: "other", localEndpoint: "x" }, true],
  ] as const)("%s", (_name, patch, ready) => {
    expect(isAiSourceReady(settings(patch))).toBe(ready);
  });

  it("sends the Anthropic key only when it is long enough, and cloud access needs mode pelmora", () => {
    expect(claudeApiKey(settings({ apiKey: "abc" }))).toBe("");
    expect(claudeApiKey(settings({ apiKey: "abcd" }))).toBe("abcd");
    expect(hasCloudAccess(settings({ mode: "claude", deviceToken: "tok-1234" }))).toBe(false);
  });

  it("lists the notebook roots without empty ones", () => {
    expect(notebookRoots(settings({ orvelHome: "/h", externalNotebookPath: "" }))).toEqual(["/h"]);
    expect(notebookRoots(settings({ orvelHome: "/h", externalNotebookPath: "/e" }))).toEqual(["/h", "/e"]);
  });
});
