import { beforeEach, describe, expect, it } from "vitest";
import { defaultSettings, type Settings } from "./settings/record";
import {
  createTelemetry,
  errorClassOf,
  heartbeatDayKey,
  modelClass,
  osVersionFromUserAgent,
  telemetryPlatform,
  type Telemetry,
} from "./telemetry";
import { MemoryStorage } from "./testing/memoryStorage";

interface World {
  telemetry: Telemetry;
  settings: Settings;
  sent: Record<string, unknown>[];
  storage: MemoryStorage;
  clock: { now: Date };
  key: { value: string };
}

function world(enabled = true): World {
  const sent: Record<string, unknown>[] = [];
  const storage = new MemoryStorage();
  const clock = { now: new Date(2025, 5, 10, 9, 30) };
  const key = { value: "phc_0123456789abcdef0123456789abcdef0123456789ab" };
  const state: World = {
    settings: { ...defaultSettings, writableDirs: [], telemetryEnabled: enabled },
    sent,
    storage,
    clock,
    key,
    telemetry: undefined as unknown as Telemetry,
  };
  let ids = 0;
  state.telemetry = createTelemetry({
    getSettings: () => ({ ...state.settings }),
    saveSettings: (patch) => {
      state.settings = { ...state.settings, ...patch };
    },
    build: () => ({
      telemetryCaptureUrl: "http://127.0.0.1:1/i/v0/e/",
      telemetryProjectKey: key.value,
      appVersion: "0.2.15",
    }),
    fetch: async (url, init) => {
      sent.push({ url, ...(JSON.parse(String(init?.body)) as Record<string, unknown>) });
      return new Response("{}");
    },
    storage: () => storage,
    now: () => clock.now,
    randomUUID: () => `00000000-0000-4000-8000-00000000000${++ids}`,
  });
  return state;
}

let w: World;
beforeEach(() => {
  w = world();
});

describe("trackEvent", () => {
  it("sends only the event's allowed properties, then the added ones, with the install id", () => {
    w.telemetry.trackEvent("mode_selected", { source: "settings", mode: "claude", apiKey: "sk-x", extra: 1 });
    expect(w.sent).toHaveLength(1);
    const body = w.sent[0] as Record<string, unknown>;
    expect(Object.keys(body)).toEqual(["url", "api_key", "event", "distinct_id", "properties", "timestamp"]);
    expect(Object.keys(body.properties as object)).toEqual(["mode", "source", "app_version", "os_version", "platform"]);
    expect(body.properties).toMatchObject({ mode: "claude", source: "settings", app_version: "0.2.15" });
    expect(body.distinct_id).toBe(w.settings.telemetryInstallId);
    expect(body.timestamp).toBe(w.clock.now.toISOString());
  });

  it("leaves out undefined properties, sends null ones, and keeps the caller's timestamp", () => {
    w.telemetry.trackEvent(
      "mode_selected",
      { mode: undefined, source: null },
      { timestamp: "2025-01-01T00:00:00.000Z" },
    );
    const body = w.sent[0] as { properties: Record<string, unknown>; timestamp: string };
    expect("mode" in body.properties).toBe(false);
    expect(body.properties.source).toBeNull();
    expect(body.timestamp).toBe("2025-01-01T00:00:00.000Z");
  });

  it("sends an unknown event with the added properties only", () => {
    w.telemetry.trackEvent("constructor", { kind: "x" });
    expect(Object.keys((w.sent[0] as { properties: object }).properties)).toEqual([
      "app_version",
      "os_version",
      "platform",
    ]);
  });

  it("keeps one install id across events", () => {
    w.telemetry.trackEvent("app_open", { kind: "launch" });
    w.telemetry.trackEvent("app_open", { kind: "heartbeat" });
    expect(w.sent.map((b) => b.distinct_id)).toEqual([w.settings.telemetryInstallId, w.settings.telemetryInstallId]);
  });

  it.each([
    ["telemetry is off", false, "phc_key"],
    ["the build has no project key", true, ""],
  ])("sends nothing and creates no install id when %s", (_name, enabled, key) => {
    w = world(enabled);
    w.key.value = key;
    w.telemetry.trackLaunch();
    w.telemetry.trackDailyHeartbeat();
    w.telemetry.trackEvent("feature_used", { feature: "search" });
    expect(w.sent).toEqual([]);
    expect(w.settings.telemetryInstallId).toBe("");
  });
});

describe("launch and heartbeat", () => {
  const kinds = () => w.sent.map((b) => (b.properties as { kind: string }).kind);

  it("sends launch at start, no heartbeat that day, one after local midnight", () => {
    w.telemetry.trackLaunch();
    expect(w.storage.getItem(heartbeatDayKey)).toBe("2025-06-10");
    w.telemetry.trackDailyHeartbeat();
    w.clock.now = new Date(2025, 5, 10, 23, 59);
    w.telemetry.trackDailyHeartbeat();
    w.clock.now = new Date(2025, 5, 11, 0, 30);
    w.telemetry.trackDailyHeartbeat();
    w.telemetry.trackDailyHeartbeat();
    expect(kinds()).toEqual(["launch", "heartbeat"]);
    expect(w.storage.getItem(heartbeatDayKey)).toBe("2025-06-11");
  });

  it("sends launch even on a day that already had a heartbeat", () => {
    w.storage.setItem(heartbeatDayKey, "2025-06-10");
    w.telemetry.trackLaunch();
    expect(kinds()).toEqual(["launch"]);
  });

  it("lets the next hourly check send once telemetry is switched on", () => {
    w.settings.telemetryEnabled = false;
    w.telemetry.trackLaunch();
    w.settings.telemetryEnabled = true;
    w.telemetry.trackDailyHeartbeat();
    expect(kinds()).toEqual(["heartbeat"]);
  });

  it("sends no heartbeat while local storage cannot be read", () => {
    w.storage.refuse = true;
    w.telemetry.trackDailyHeartbeat();
    expect(w.sent).toEqual([]);
  });
});

describe("error reporting", () => {
  class FakeTarget {
    readonly listeners = new Map<string, (event: never) => void>();
    addEventListener(type: string, listener: (event: never) => void) {
      this.listeners.set(type, listener);
    }
    removeEventListener(type: string) {
      this.listeners.delete(type);
    }
    fire(type: string, event: object) {
      this.listeners.get(type)?.(event as never);
    }
  }
  const classes = () => w.sent.map((b) => (b.properties as { error_class: string }).error_class);

  it("sends at most five error events in a run", () => {
    const target = new FakeTarget();
    w.telemetry.installErrorReporting(target);
    for (let i = 0; i < 6; i++) target.fire("error", { error: new TypeError("x") });
    expect(classes()).toEqual(Array(5).fill("TypeError"));
  });

  it("counts reports made while off, so switching on later sends none", () => {
    w.settings.telemetryEnabled = false;
    for (let i = 0; i < 5; i++) w.telemetry.reportError(new Error("x"));
    w.settings.telemetryEnabled = true;
    w.telemetry.reportError(new Error("x"));
    expect(w.sent).toEqual([]);
  });

  it("classifies the events' values and removes its listeners", () => {
    const target = new FakeTarget();
    const remove = w.telemetry.installErrorReporting(target);
    target.fire("error", {});
    target.fire("unhandledrejection", { reason: "boom" });
    target.fire("unhandledrejection", {});
    expect(classes()).toEqual(["Error", "string", "undefined"]);
    remove();
    expect(target.listeners.size).toBe(0);
  });

  it.each([
    [new RangeError("r"), "RangeError"],
    [new (class QuotaError extends Error {})(), "QuotaError"],
    [null, "null"],
    [undefined, "undefined"],
    ["text", "string"],
    [42, "number"],
    [Object.create(null), "Object"],
  ])("errorClassOf(%s) is %s", (value, expected) => {
    expect(errorClassOf(value)).toBe(expected);
  });

  it("answers unknown for a value that throws when looked at", () => {
    const hostile = new Proxy(
      {},
      {
        get() {
          throw new Error("no");
        },
      },
    );
    expect(errorClassOf(hostile)).toBe("unknown");
  });
});

describe("classifiers", () => {
  it.each([
    ["claude", "claude-haiku-4-5", "claude:haiku"],
    ["claude", "claude-sonnet-4-6", "claude:sonnet"],
    ["claude", "claude-opus-4", "claude:opus"],
    ["claude", "claude-instant", "claude:other"],
    ["openai", "gpt-4o-mini", "openai:gpt"],
    ["openai", "o3-mini", "openai:o"],
    ["openai", "o0", "openai:other"],
    ["pelmora", "anything", "pelmora:haiku"],
    ["local", "qwen3:8b", "local"],
    ["other", "x", "unknown"],
  ])("modelClass(%s, %s) is %s", (mode, model, expected) => {
    expect(modelClass(mode, model)).toBe(expected);
  });

  it.each([
    ["Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit", "", "10.15.7", "macos"],
    ["Mozilla/5.0 (Macintosh; Mac OS X 14.5)", "", "14.5", "macos"],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit", "Linux x86_64", "unknown", "other"],
    ["Mozilla/5.0", "MacIntel", "unknown", "macos"],
  ])("user agent %j on %j", (userAgent, platform, version, kind) => {
    expect(osVersionFromUserAgent({ userAgent, platform })).toBe(version);
    expect(telemetryPlatform({ userAgent, platform })).toBe(kind);
  });
});
