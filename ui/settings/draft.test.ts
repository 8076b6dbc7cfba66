import { describe, expect, it } from "vitest";
import { defaultSettings, type Settings } from "../shell";
import { draftFromSettings, savePatch, switchMode, tildePath } from "./draft";

const saved = (change: Partial<Settings> = {}): Settings => ({ ...defaultSettings, ...change }) as Settings;

describe("switchMode", () => {
  it.each([
    ["claude", "claude-sonnet-4-6", "openai", "gpt-4o-mini"],
    ["claude", "claude-sonnet-4-6", "local", "claude-sonnet-4-6"],
    ["claude", "claude-sonnet-4-6", "pelmora", "claude-haiku-4-5"],
    ["pelmora", "claude-haiku-4-5", "claude", "claude-haiku-4-5"],
    ["local", "qwen3:8b", "claude", "claude-haiku-4-5-20251001"],
    ["openai", "o3-mini", "openai", "o3-mini"],
  ])("from %s with %s, choosing %s gives %s", (mode, model, chosen, expected) => {
    const draft = { ...draftFromSettings(saved({ mode, model })), apiKey: "sk-ant-kept", localEndpoint: "http://x" };
    const next = switchMode(draft, chosen);
    expect(next).toMatchObject({ mode: chosen, model: expected, apiKey: "sk-ant-kept", localEndpoint: "http://x" });
  });
});

describe("draftFromSettings", () => {
  it.each([
    ["an unknown theme starts as dark", { theme: "sepia-old" }, { theme: "dark" }],
    ["a known theme stays", { theme: "eink" }, { theme: "eink" }],
    [
      "the chime is on unless exactly false",
      { completionSoundEnabled: "no" as unknown as boolean },
      { completionSoundEnabled: true },
    ],
    ["the chime off stays off", { completionSoundEnabled: false }, { completionSoundEnabled: false }],
    [
      "missing optional texts are empty",
      { voiceId: undefined, openaiApiKey: undefined },
      { voiceId: "", openaiApiKey: "" },
    ],
  ])("%s", (_name, change, expected) => {
    expect(draftFromSettings(saved(change as Partial<Settings>))).toMatchObject(expected);
  });
});

describe("savePatch", () => {
  it.each<[string, string[], string, string[]]>([
    ["a new external notebook marks Journal writable", [], "/home/u/Vault", ["Journal"]],
    ["stored writable folders stay", ["Journal", "Projects"], "/home/u/Vault", ["Journal", "Projects"]],
    ["no external notebook saves an empty list", ["Journal"], "", []],
  ])("%s", (_name, writableDirs, externalNotebookPath, expected) => {
    const record = saved({ writableDirs });
    const patch = savePatch({ ...draftFromSettings(record), externalNotebookPath }, record);
    expect(patch.writableDirs).toEqual(expected);
  });

  it("holds exactly the window's fields, with three texts trimmed and the rest as typed", () => {
    const record = saved({ habitGoal: "Run", theme: "paper" });
    const draft = {
      ...draftFromSettings(record),
      apiKey: " sk-ant-typed ",
      githubRepo: "  owner/repo ",
      tavilyApiKey: " tvly-x ",
      openaiApiKey: " sk-o ",
      localEndpoint: " http://localhost:11434 ",
    };
    const patch = savePatch(draft, record);
    expect(Object.keys(patch).sort()).toEqual(
      [
        "mode",
        "apiKey",
        "localEndpoint",
        "model",
        "externalNotebookPath",
        "writableDirs",
        "appleCalendarEnabled",
        "appleRemindersEnabled",
        "githubRepo",
        "tavilyApiKey",
        "openaiApiKey",
        "devMode",
        "telemetryEnabled",
        "voiceEnabled",
        "voiceId",
        "completionSoundEnabled",
        "theme",
      ].sort(),
    );
    expect(patch).toMatchObject({
      apiKey: " sk-ant-typed ",
      localEndpoint: " http://localhost:11434 ",
      githubRepo: "owner/repo",
      tavilyApiKey: "tvly-x",
      openaiApiKey: "sk-o",
      theme: "paper",
    });
  });
});

describe("tildePath", () => {
  it.each([
    ["/Users/ann/Documents/Orvel", "~/Documents/Orvel"],
    ["/home/ann/Documents/Orvel", "~/Documents/Orvel"],
    ["/home/ann", "~"],
    ["/srv/home/ann/notes", "/srv/home/ann/notes"],
    ["/Users", "/Users"],
  ])("shows %s as %s", (path, shown) => {
    expect(tildePath(path)).toBe(shown);
  });
});
