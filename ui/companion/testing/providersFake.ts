// Test wiring: one providers fake per test file, with every provider host of
// the build pointed at it, and settings records for each mode.
import { afterAll, afterEach, beforeAll } from "vitest";
import { ProvidersFake } from "../../../tests/fakes/providers";
import { overrideBuildSettings } from "../../shell/buildSettings";
import { defaultSettings, type Settings } from "../../shell/settings/record";
import { overrideProviderEndpoints } from "../providers/endpoints";
import type { StreamEvent } from "../providers/types";

/** Starts a providers fake for the file's tests; the getter answers it once started. */
export function withProvidersFake(): () => ProvidersFake {
  const fake = new ProvidersFake();
  const restores: (() => void)[] = [];
  beforeAll(async () => {
    const base = await fake.start();
    restores.push(
      overrideBuildSettings({ serviceApiBase: base }),
      overrideProviderEndpoints({ anthropicApiBase: base, openaiApiBase: base, tavilyApiBase: base }),
    );
  });
  afterEach(() => fake.reset());
  afterAll(async () => {
    for (const restore of restores.reverse()) restore();
    await fake.stop();
  });
  return () => fake;
}

export function testSettings(patch: Partial<Settings> = {}): Settings {
  return { ...defaultSettings, writableDirs: [], ...patch };
}

/** A ready settings record of each mode, the local one aimed at the given fake. */
export function modeSettings(mode: "pelmora" | "claude" | "openai" | "local", base: string): Settings {
  switch (mode) {
    case "pelmora":
      return testSettings({ mode, model: "claude-haiku-4-5", deviceToken: "dev-token-1234" });
    case "claude":
      return testSettings({ mode, model: "claude-haiku-4-5-20251001", apiKey: "sk-ant-test" });
    case "openai":
      return testSettings({ mode, model: "gpt-4o-mini", openaiApiKey: "sk-openai-test" });
    case "local":
      return testSettings({ mode, model: "qwen3:8b", localEndpoint: base });
  }
}

/** An event receiver that keeps every event, and the events it kept. */
export function eventLog(): { events: StreamEvent[]; onEvent: (event: StreamEvent) => void } {
  const events: StreamEvent[] = [];
  return { events, onEvent: (event) => events.push(event) };
}
