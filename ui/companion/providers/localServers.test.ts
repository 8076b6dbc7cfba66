import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ProvidersFake } from "../../../tests/fakes/providers";
import { withProvidersFake } from "../testing/providersFake";
import { findLocalModels, listLocalModels, localModelSupportsTools } from "./localServers";

const fake = withProvidersFake();
const showRequests = () => fake().requestsTo("POST", "/api/show").length;

// The tool-support cache lives as long as the page, so each case uses a model name of its own.
describe("localModelSupportsTools", () => {
  it("asks nothing without an endpoint or a model", async () => {
    expect(await localModelSupportsTools("", "qwen3:8b")).toBe(false);
    expect(await localModelSupportsTools(fake().base, "")).toBe(false);
    expect(showRequests()).toBe(0);
  });

  it.each([
    ["a tools capability", ["completion", "tools"], true],
    ["no tools capability", ["completion"], false],
  ])("remembers the server's answer for %s", async (_name, capabilities, expected) => {
    const model = `probe-${String(expected)}`;
    fake().configure({ localModels: [{ name: model, capabilities }] });
    expect(await localModelSupportsTools(fake().base, model)).toBe(expected);
    expect(await localModelSupportsTools(fake().base, model)).toBe(expected);
    expect(showRequests()).toBe(1);
  });

  it.each([
    ["answers without a capabilities list", { localModels: [{ name: "qwen3:14b" }, { name: "mystery:1b" }] }],
    ["has no native API", { nativeApi: false }],
  ])("falls back to the known models, and asks again next time, when the server %s", async (_name, config) => {
    fake().configure(config);
    expect(await localModelSupportsTools(fake().base, "qwen3:14b")).toBe(true);
    expect(await localModelSupportsTools(fake().base, "mystery:1b")).toBe(false);
    expect(await localModelSupportsTools(fake().base, "qwen3:14b")).toBe(true);
    expect(showRequests()).toBe(3);
  });

  it("falls back when the server does not answer in time", async () => {
    fake().inject({ path: "/api/show", stall: true });
    expect(await localModelSupportsTools(fake().base, "gpt-oss:20b", { timeoutMs: 50 })).toBe(true);
  });
});

describe("listLocalModels", () => {
  it.each([
    ["the native list", {}, ["qwen3:8b", "gemma3:4b"]],
    ["the OpenAI-style list without a native API", { nativeApi: false }, ["qwen3:8b", "gemma3:4b"]],
    ["no models at all", { localModels: [] }, []],
    ["entries without names dropped", { localModels: [{ name: "" }, { name: "phi4" }] }, ["phi4"]],
  ])("answers %s", async (_name, config, expected) => {
    fake().configure(config);
    expect(await listLocalModels(`${fake().base}/`)).toEqual(expected);
  });

  it("answers an empty list when both lists fail", async () => {
    fake().inject({ path: "/api/tags", status: 500 }).inject({ path: "/v1/models", drop: true });
    expect(await listLocalModels(fake().base)).toEqual([]);
  });
});

describe("findLocalModels", () => {
  const other = new ProvidersFake();
  beforeAll(() => other.start());
  afterAll(() => other.stop());

  it("moves to the first default server at another address when the endpoint has no models", async () => {
    fake().configure({ localModels: [] });
    other.configure({ localModels: [{ name: "llama3.2" }] });
    const servers = [
      { label: "Here", url: fake().base },
      { label: "There", url: other.base },
    ];
    expect(await findLocalModels(fake().base, { servers })).toEqual({ models: ["llama3.2"], switchTo: other.base });
    expect(await findLocalModels(other.base, { servers })).toEqual({ models: ["llama3.2"] });
  });
});
