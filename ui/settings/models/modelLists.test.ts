import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { AnthropicModelsFake, OpenAiModelsFake } from "../../../tests/fakes/models";
import {
  anthropicFallbackModels,
  loadAnthropicModels,
  loadOpenAiModels,
  modelChoices,
  openaiFallbackModels,
  type ModelOption,
} from "./modelLists";

const anthropic = new AnthropicModelsFake({ keys: ["sk-ant-good"] });
const openai = new OpenAiModelsFake({ keys: ["sk-good"] });

beforeAll(async () => {
  await Promise.all([anthropic.start(), openai.start()]);
});
afterAll(async () => {
  await Promise.all([anthropic.stop(), openai.stop()]);
});
beforeEach(() => {
  anthropic.clearFaults();
  openai.clearFaults();
  anthropic.requests.length = 0;
  openai.requests.length = 0;
});

describe("loadAnthropicModels", () => {
  it("sends the key and the two version headers, and keeps the order with display names", async () => {
    anthropic.configure({
      models: [{ id: "claude-b", display_name: "B" }, { id: "claude-a" }, { display_name: "no id" }],
    });
    const list = await loadAnthropicModels("sk-ant-good", { base: anthropic.base });
    expect(list).toEqual([
      { id: "claude-b", label: "B" },
      { id: "claude-a", label: "claude-a" },
    ]);
    const [request] = anthropic.requests;
    expect(request?.headers).toMatchObject({
      "x-api-key": "sk-ant-good",
      "anthropic-version": "2023-06-01",
      "anthropic-dangerous-direct-browser-access": "true",
    });
    expect(request?.query).toEqual({});
  });

  it.each([
    ["a refused key", () => {}, "sk-ant-wrong"],
    ["a body that is not JSON", () => anthropic.inject({ status: 200, body: "<html>" }), "sk-ant-good"],
    ["a time-out", () => anthropic.inject({ stall: true }), "sk-ant-good"],
    ["a dropped connection", () => anthropic.inject({ drop: true }), "sk-ant-good"],
  ])("answers an empty list for %s", async (_name, arrange, key) => {
    arrange();
    expect(await loadAnthropicModels(key, { base: anthropic.base, timeoutMs: 200 })).toEqual([]);
  });
});

describe("loadOpenAiModels", () => {
  it("keeps only chat models, sorted", async () => {
    openai.configure({
      models: [
        "whisper-1",
        "o3-mini",
        "gpt-4o",
        "chatgpt-4o-latest",
        "dall-e-3",
        "omni-moderation-latest",
        "o1",
        "",
      ].map((id) => ({ id })),
    });
    const list = await loadOpenAiModels("sk-good", { base: openai.base });
    expect(list.map((option) => option.id)).toEqual(["gpt-4o", "o1", "o3-mini"]);
    expect(openai.requests[0]?.headers.authorization).toBe("Bearer sk-good");
  });

  it("answers an empty list for a refused key", async () => {
    expect(await loadOpenAiModels("sk-bad", { base: openai.base })).toEqual([]);
  });
});

describe("modelChoices", () => {
  const fetched: ModelOption[] = [
    { id: "claude-a", label: "A" },
    { id: "claude-b", label: "B" },
  ];
  it.each<[string, ModelOption[], readonly ModelOption[], string, string[]]>([
    ["a listed model adds nothing", fetched, anthropicFallbackModels, "claude-b", ["claude-a", "claude-b"]],
    ["a missing model comes first", fetched, anthropicFallbackModels, "claude-x", ["claude-x", "claude-a", "claude-b"]],
    ["the fixed options serve an empty list", [], openaiFallbackModels, "gpt-4o", ["gpt-4o-mini", "gpt-4o"]],
    [
      "a model that is neither fixed option follows them",
      [],
      anthropicFallbackModels,
      "claude-opus-4-1",
      ["claude-haiku-4-5-20251001", "claude-sonnet-4-6", "claude-opus-4-1"],
    ],
  ])("%s", (_name, list, fallbacks, pending, ids) => {
    expect(modelChoices(list, fallbacks, pending).map((option) => option.id)).toEqual(ids);
  });
});
