import { describe, expect, it } from "vitest";
import { testSettings } from "../testing/providersFake";
import { defaultModelForMode, isModelValidForMode, planningModel } from "./models";
import { classifyTurn, routedSettings, routeModel } from "./routing";

describe("classifyTurn", () => {
  it.each([
    ["help me plan my week", "", "planning"],
    ["Can you PLAN OUT THE DAY with me?", "", "planning"],
    ["time for the weekly review", "", "planning"],
    ["set up my day", "", "planning"],
    ["help me prioritise", "", "planning"],
    ["what should I tackle first", "", "planning"],
    ["I've been reflecting on work", "", "planning"],
    ["looking back at last month", "", "planning"],
    ["let's think it through", "", "planning"],
    ["the big picture, please", "", "planning"],
    ["feeling scattered today", "", "planning"],
    ["where are we with the launch", "", "planning"],
    ["our roadmap", "", "planning"],
    ["thanks!", "", "tactical"],
    ["the planner app crashed", "", "tactical"],
    ["roadmaps", "", "tactical"],
    ["ok", "intro\n## Ritual: Weekly Review\nmore", "planning"],
    ["ok", "## Session: Project Recalibration", "planning"],
    ["ok", "## Ritual: Weekly Review of things", "tactical"],
    ["ok", "  ## Ritual: Morning Brief", "tactical"],
    ["x".repeat(600), "", "planning"],
    ["x".repeat(599), "", "tactical"],
    [" ".repeat(700), "", "tactical"],
    ["🌍".repeat(300), "", "planning"],
  ])("%j with context %j is %s", (message, context, kind) => {
    expect(classifyTurn(message, context)).toBe(kind);
  });
});

describe("routeModel", () => {
  const planning = "help me plan my week";
  it.each([
    ["claude", "claude-haiku-4-5-20251001", planning, planningModel],
    ["claude", "claude-haiku-4-5-20251001", "thanks", "claude-haiku-4-5-20251001"],
    ["claude", "claude-opus-4-1", planning, "claude-opus-4-1"],
    ["openai", "gpt-4o-mini", planning, "gpt-4o-mini"],
    ["pelmora", "claude-haiku-4-5", planning, "claude-haiku-4-5"],
    ["local", "claude-haiku-like", planning, "claude-haiku-like"],
  ])("%s with %s on %j uses %s", (mode, model, message, expected) => {
    expect(routeModel({ mode, model }, message, "")).toBe(expected);
  });

  it("hands back the same record when the model stays and a copy when it changes", () => {
    const settings = testSettings({ mode: "claude", model: "claude-haiku-4-5-20251001" });
    expect(routedSettings(settings, "thanks", "")).toBe(settings);
    const routed = routedSettings(settings, planning, "");
    expect(routed).not.toBe(settings);
    expect(routed.model).toBe(planningModel);
    expect(settings.model).toBe("claude-haiku-4-5-20251001");
  });
});

describe("models per mode", () => {
  it.each([
    ["claude-haiku-4-5", "pelmora", true],
    ["claude-haiku-4-5-20251001", "pelmora", false],
    ["claude-sonnet-4-6", "claude", true],
    ["gpt-4o-mini", "claude", false],
    ["gpt-4o", "openai", true],
    ["o3-mini", "openai", true],
    ["o0", "openai", false],
    ["omni", "openai", false],
    ["anything:7b", "local", true],
    ["", "local", true],
  ])("%j is valid for %s: %s", (model, mode, valid) => {
    expect(isModelValidForMode(model, mode)).toBe(valid);
  });

  it("every mode's default model is valid for it", () => {
    for (const mode of ["pelmora", "claude", "openai", "local"]) {
      expect(isModelValidForMode(defaultModelForMode(mode), mode)).toBe(true);
    }
  });
});
