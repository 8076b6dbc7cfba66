// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeHost, type FakeHost } from "./testing/fakeHost";
import { MemoryStorage } from "./testing/memoryStorage";

const native = { appleSources: false, dictation: true, speech: true, sync: true, os: "other" };
const defaults = { appleSources: true, dictation: true, speech: true, sync: true, os: "macos" };

// The cache is filled once per page, so each test loads the modules afresh.
async function loadFresh() {
  vi.resetModules();
  return {
    capabilities: await import("./capabilities"),
    hook: await import("./useCapabilities"),
  };
}

let host: FakeHost | undefined;
beforeEach(() => {
  localStorage.clear();
});
afterEach(() => {
  host?.uninstall();
  host = undefined;
});

describe("readCapabilityOverrides", () => {
  it.each([
    ["booleans override, other members are ignored", { speech: false, os: "windows", extra: true }, { speech: false }],
    ["a text is not a boolean", { speech: "false" }, {}],
  ])("%s", async (_name, stored, expected) => {
    const { capabilities } = await loadFresh();
    const storage = new MemoryStorage();
    storage.setItem(capabilities.capabilityOverridesKey, JSON.stringify(stored));
    expect(capabilities.readCapabilityOverrides(storage)).toEqual(expected);
  });

  it.each([["not JSON"], ["null"], ["[1]x"], [""]])("gives none for %j", async (text) => {
    const { capabilities } = await loadFresh();
    const storage = new MemoryStorage();
    storage.setItem(capabilities.capabilityOverridesKey, text);
    expect(capabilities.readCapabilityOverrides(storage)).toBeUndefined();
  });
});

describe("getCapabilities", () => {
  it("outside the window answers the defaults with the stored overrides", async () => {
    localStorage.setItem("orvel:capabilities", JSON.stringify({ speech: false, os: "windows" }));
    const { capabilities } = await loadFresh();
    expect(await capabilities.getCapabilities()).toEqual({ ...defaults, speech: false });
  });

  it("inside the window asks the host once and never reads the overrides", async () => {
    localStorage.setItem("orvel:capabilities", JSON.stringify({ speech: false }));
    host = installFakeHost();
    host.handle("get_capabilities", () => native);
    const { capabilities } = await loadFresh();
    expect(capabilities.cachedCapabilities()).toBeUndefined();
    expect(await capabilities.getCapabilities()).toEqual(native);
    expect(await capabilities.getCapabilities()).toEqual(native);
    expect(host.callsOf("get_capabilities")).toHaveLength(1);
  });

  it("remembers a refusal as the defaults", async () => {
    host = installFakeHost();
    host.handle("get_capabilities", () => {
      throw "Command get_capabilities not found";
    });
    const { capabilities } = await loadFresh();
    expect(await capabilities.getCapabilities()).toEqual(defaults);
    await capabilities.getCapabilities();
    expect(host.callsOf("get_capabilities")).toHaveLength(1);
  });
});

describe("useCapabilities", () => {
  it("renders with the defaults first and with the host's answer after it", async () => {
    host = installFakeHost();
    let answer!: (value: unknown) => void;
    host.handle("get_capabilities", () => new Promise((resolve) => (answer = resolve)));
    const { hook } = await loadFresh();
    const { result } = renderHook(() => hook.useCapabilities());
    expect(result.current).toEqual(defaults);
    await act(async () => answer(native));
    expect(result.current).toEqual(native);
  });
});
