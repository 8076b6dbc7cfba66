// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { ModelOption } from "./modelLists";
import { useModelList } from "./useModelList";

/** A loader whose requests are answered by the test, in any order. */
function controlledLoader() {
  const requests: ((list: ModelOption[]) => void)[] = [];
  const load = () => new Promise<ModelOption[]>((resolve) => requests.push(resolve));
  const answer = (request: number, ids: string[]) => requests[request]?.(ids.map((id) => ({ id, label: id })));
  return { load, answer, requests };
}

describe("useModelList", () => {
  it("keeps only the answer for the latest key", async () => {
    const loader = controlledLoader();
    const { result, rerender } = renderHook(({ key }) => useModelList(true, key, loader.load), {
      initialProps: { key: "key-1" },
    });
    rerender({ key: "key-2" });
    await act(async () => loader.answer(0, ["stale"]));
    expect(result.current).toEqual([]);
    await act(async () => loader.answer(1, ["fresh"]));
    expect(result.current.map((option) => option.id)).toEqual(["fresh"]);
  });

  it("is empty while inactive and drops an answer that comes after the source was left", async () => {
    const loader = controlledLoader();
    const { result, rerender } = renderHook(({ active }) => useModelList(active, "key", loader.load), {
      initialProps: { active: true },
    });
    rerender({ active: false });
    expect(result.current).toEqual([]);
    rerender({ active: true });
    await act(async () => loader.answer(0, ["late"]));
    expect(result.current).toEqual([]);
    expect(loader.requests).toHaveLength(2);
  });
});
