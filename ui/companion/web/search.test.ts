import { describe, expect, it } from "vitest";
import { testSettings, withProvidersFake } from "../testing/providersFake";
import { clampMaxResults, tavilySearch } from "./search";

const fake = withProvidersFake();
const settings = testSettings({ tavilyApiKey: "tvly-key" });

describe("tavilySearch", () => {
  it.each([
    [0, 1],
    [25, 10],
    [3.6, 4],
    [-2, 1],
    ["3", 5],
    [undefined, 5],
    [Number.NaN, 5],
    [Number.POSITIVE_INFINITY, 5],
  ])("sends max_results %s as %s", async (given, sent) => {
    expect(clampMaxResults(given)).toBe(sent);
    await tavilySearch(settings, "tides", given);
    const [request] = fake().requestsTo("POST", "/search");
    expect(JSON.parse(request?.body ?? "")).toEqual({
      api_key: "tvly-key",
      query: "tides",
      max_results: sent,
      include_answer: true,
    });
  });

  it("sends the key as a bearer token too, and reads the answer and results", async () => {
    fake().queueSearch({
      json: { answer: "High at 6.", results: [{ title: "T", url: "https://t", content: "C", score: 1 }] },
    });
    expect(await tavilySearch(settings, "tides")).toEqual({
      answer: "High at 6.",
      results: [{ title: "T", url: "https://t", content: "C" }],
    });
    const [request] = fake().requestsTo("POST", "/search");
    expect(request?.headers.authorization).toBe("Bearer tvly-key");
    expect(request?.headers["content-type"]).toBe("application/json");
  });

  it("treats absent answer and results as empty", async () => {
    fake().queueSearch({ json: {} });
    expect(await tavilySearch(settings, "tides")).toEqual({ answer: "", results: [] });
  });

  it("fails with the service's status", async () => {
    fake().queueSearch({ status: 432, json: { detail: "plan limit" } });
    await expect(tavilySearch(settings, "tides")).rejects.toThrow("Tavily error 432");
  });
});
