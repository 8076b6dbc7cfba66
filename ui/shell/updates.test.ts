import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeHost, type FakeHost } from "./testing/fakeHost";
import { MemoryStorage } from "./testing/memoryStorage";
import {
  appVersion,
  createUpdateChecker,
  describeUpdateError,
  localStagedUpdate,
  stagedUpdateKey,
  updateSource,
  type UpdateHandle,
} from "./updates";

let host: FakeHost;

beforeEach(() => {
  host = installFakeHost();
  host.handle("append_log", () => null);
});
afterEach(() => {
  host.uninstall();
});

/** The messages written to the application log, at their levels. */
function logLines(): string[] {
  return host.callsOf("append_log").map((args) => `${String(args.level)} ${String(args.message)}`);
}

interface FakeUpdater {
  source: () => Promise<UpdateHandle | null>;
  handles: { downloaded: boolean; installed: boolean; closed: boolean }[];
  asked: number;
}

function fakeUpdater(
  version: string | null,
  faults: { download?: unknown; install?: unknown; check?: unknown } = {},
): FakeUpdater {
  const updater: FakeUpdater = { handles: [], asked: 0, source: async () => null };
  updater.source = async () => {
    updater.asked += 1;
    if (faults.check !== undefined) throw faults.check;
    if (version === null) return null;
    const state = { downloaded: false, installed: false, closed: false };
    updater.handles.push(state);
    return {
      version,
      download: async () => {
        if (faults.download !== undefined) throw faults.download;
        state.downloaded = true;
      },
      install: async () => {
        if (faults.install !== undefined) throw faults.install;
        if (!state.downloaded) throw new Error("nothing downloaded");
        state.installed = true;
      },
      close: async () => {
        state.closed = true;
      },
    };
  };
  return updater;
}

describe("check", () => {
  it("logs a launch check that finds nothing", async () => {
    const checker = createUpdateChecker({ check: fakeUpdater(null).source, relaunch: async () => {} });
    expect(await checker.check("launch")).toEqual({ status: "none" });
    expect(logLines()).toEqual([
      "info updater: check starting (launch)",
      "info updater: check found no update (launch)",
    ]);
  });

  it("downloads what it finds, stages it, and skips later checks without asking", async () => {
    const updater = fakeUpdater("0.2.16");
    const checker = createUpdateChecker({ check: updater.source, relaunch: async () => {} });
    const first = await checker.check("launch");
    const second = await checker.check("timer");
    expect(first.status).toBe("staged");
    expect(second).toEqual(first);
    expect(updater.asked).toBe(1);
    expect(updater.handles[0]?.downloaded).toBe(true);
    expect(logLines()).toEqual([
      "info updater: check starting (launch)",
      "info updater: check found 0.2.16 (launch) — downloading",
      "info updater: download complete — 0.2.16 staged, waiting on restart",
      "info updater: check skipped (timer) — 0.2.16 already staged this session",
    ]);
  });

  it.each([
    ["a download refused as plain text", { download: "signature mismatch" }, "UnknownError: signature mismatch", true],
    ["a failing manifest request", { check: new TypeError("network down") }, "TypeError: network down", false],
  ])("reports %s, releasing any handle", async (_name, faults, described, hadHandle) => {
    const updater = fakeUpdater("0.2.16", faults);
    const checker = createUpdateChecker({ check: updater.source, relaunch: async () => {} });
    const result = await checker.check("manual");
    expect(result.status).toBe("failed");
    expect(logLines().at(-1)).toBe(`error updater: check failed (manual) — ${described}`);
    expect(updater.handles.map((h) => h.closed)).toEqual(hadHandle ? [true] : []);
    // A failed check leaves nothing staged: the next one asks again.
    await checker.check("timer");
    expect(updater.asked).toBe(2);
  });
});

describe("apply", () => {
  it("installs and relaunches", async () => {
    let relaunched = 0;
    const updater = fakeUpdater("0.3.0");
    const checker = createUpdateChecker({ check: updater.source, relaunch: async () => void relaunched++ });
    const result = await checker.check("manual");
    if (result.status !== "staged") throw new Error("not staged");
    await result.update.apply();
    expect(updater.handles[0]?.installed).toBe(true);
    expect(relaunched).toBe(1);
    expect(logLines().slice(-2)).toEqual([
      "info updater: applying 0.3.0 — installing",
      "info updater: install complete — relaunching into 0.3.0",
    ]);
  });

  it("logs a failed installation, stays staged and can be tried again", async () => {
    let relaunched = 0;
    const checker = createUpdateChecker({
      check: fakeUpdater("0.3.0", { install: new Error("disk full") }).source,
      relaunch: async () => void relaunched++,
    });
    const result = await checker.check("manual");
    if (result.status !== "staged") throw new Error("not staged");
    await expect(result.update.apply()).resolves.toBeUndefined();
    expect(logLines().at(-1)).toBe("error updater: apply failed for 0.3.0 — Error: disk full");
    expect(relaunched).toBe(0);
    expect((await checker.check("timer")).status).toBe("staged");
  });
});

describe("sources", () => {
  it("uses the host's updater, resources and process services inside the window", async () => {
    host.handle("service:updater|check", () => ({ rid: 7, version: "0.2.16", currentVersion: "0.2.15" }));
    host.handle("service:updater|download", () => {
      throw "signature mismatch";
    });
    host.handle("service:resources|close", () => null);
    const result = await createUpdateChecker().check("launch");
    expect(result).toEqual({ status: "failed", error: { name: "UnknownError", message: "signature mismatch" } });
    expect(host.callsOf("service:updater|download")).toEqual([{ rid: 7 }]);
    expect(host.callsOf("service:resources|close")).toEqual([{ rid: 7 }]);
  });

  it("applies through the host's install and restart", async () => {
    host.handle("service:updater|check", () => ({ rid: 3, version: "0.2.16" }));
    host.handle("service:updater|download", () => null);
    host.handle("service:updater|install", () => null);
    host.handle("service:process|restart", () => null);
    const result = await createUpdateChecker().check("launch");
    if (result.status !== "staged") throw new Error("not staged");
    await result.update.apply();
    expect(host.callsOf("service:updater|install")).toEqual([{ rid: 3 }]);
    expect(host.callsOf("service:process|restart")).toHaveLength(1);
  });

  it("stages the version named in local storage outside the window", async () => {
    host.uninstall();
    const storage = new MemoryStorage();
    const previous = globalThis.localStorage;
    Object.defineProperty(globalThis, "localStorage", { value: storage, configurable: true });
    try {
      expect(updateSource()).toBe(localStagedUpdate);
      expect(await createUpdateChecker().check("launch")).toEqual({ status: "none" });
      storage.setItem(stagedUpdateKey, "9.9.9");
      const result = await createUpdateChecker().check("launch");
      expect(result.status === "staged" && result.update.version).toBe("9.9.9");
    } finally {
      Object.defineProperty(globalThis, "localStorage", { value: previous, configurable: true });
      host = installFakeHost();
    }
  });
});

it("describes errors and the built-in version", () => {
  expect(describeUpdateError(new RangeError("r"))).toEqual({ name: "RangeError", message: "r" });
  expect(describeUpdateError(404)).toEqual({ name: "UnknownError", message: "404" });
  expect(appVersion()).toBe("0.2.15");
});
