// @vitest-environment jsdom
import { renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { withProvidersFake } from "../testing/providersFake";
import { useLocalModels, useLocalToolSupport } from "./useLocalModels";

const fake = withProvidersFake();

describe("useLocalModels", () => {
  it("is idle while inactive or without an endpoint", () => {
    const setter = vi.fn();
    expect(renderHook(() => useLocalModels(false, fake().base, setter)).result.current).toEqual({
      models: [],
      checking: false,
    });
    expect(renderHook(() => useLocalModels(true, "", setter)).result.current).toEqual({ models: [], checking: false });
    expect(fake().requests).toHaveLength(0);
  });

  it("checks, then shows the endpoint's models", async () => {
    const { result } = renderHook(() => useLocalModels(true, fake().base, () => {}));
    expect(result.current).toEqual({ models: [], checking: true });
    await waitFor(() => expect(result.current).toEqual({ models: ["qwen3:8b", "gemma3:4b"], checking: false }));
  });

  it("never shows the answer for an endpoint that was changed meanwhile", async () => {
    fake().inject({ path: "/api/tags", delayMs: 150 });
    const { result, rerender } = renderHook(({ endpoint }) => useLocalModels(true, endpoint, () => {}), {
      initialProps: { endpoint: fake().base },
    });
    rerender({ endpoint: `${fake().base}/` });
    await waitFor(() => expect(result.current).toEqual({ models: ["qwen3:8b", "gemma3:4b"], checking: false }));
    // The first, delayed question is answered from this list; that answer must not be shown.
    fake().configure({ localModels: [{ name: "stale:1b" }] });
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect(fake().requestsTo("GET", "/api/tags")).toHaveLength(2);
    expect(result.current.models).toEqual(["qwen3:8b", "gemma3:4b"]);
  });
});

describe("useLocalToolSupport", () => {
  it("is unknown while unset or probing, then the server's answer", async () => {
    expect(renderHook(() => useLocalToolSupport(true, fake().base, "")).result.current).toBeUndefined();
    const { result } = renderHook(() => useLocalToolSupport(true, fake().base, "gemma3:4b"));
    expect(result.current).toBeUndefined();
    await waitFor(() => expect(result.current).toBe(false));
  });
});
