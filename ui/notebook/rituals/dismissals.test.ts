import { describe, expect, it, vi } from "vitest";
import type { KeyValueStorage } from "../fileAccess/browserNoteStore";
import { at } from "../testing/tempNotebook";
import {
  dismissedSignalsKey,
  dismissSignal,
  isSignalDismissed,
  loadDismissals,
  normalizeDismissalKey,
  saveDismissals,
  signalDismissalsEvent,
  watchSignalDismissals,
} from "./dismissals";
import type { HealthSignal } from "./signals";

function memoryStorage(initial?: string): KeyValueStorage & { data: Map<string, string> } {
  const data = new Map<string, string>();
  if (initial !== undefined) data.set(dismissedSignalsKey, initial);
  return { data, getItem: (key) => data.get(key) ?? null, setItem: (key, value) => void data.set(key, value) };
}

const sunday = at("2026-03-08T20:00");
const monday = at("2026-03-09T09:00");
const noWeekly: HealthSignal = { kind: "no-weekly", severity: "medium", message: "No weekly doc found." };
const idleHome: HealthSignal = {
  kind: "idle-project",
  subject: "Home",
  severity: "high",
  message: "Home hasn't been touched in 30 days.",
};

describe("signal dismissals", () => {
  it("keeps a Sunday's no-weekly dismissal into Monday, but not an idle project's", () => {
    const storage = memoryStorage();
    dismissSignal(storage, noWeekly, sunday);
    dismissSignal(storage, idleHome, sunday);
    expect(JSON.parse(storage.data.get(dismissedSignalsKey) ?? "")).toEqual([
      "2026-03-09::no-weekly",
      "2026-03-02::idle-project::Home",
    ]);
    const onMonday = loadDismissals(storage, monday);
    expect(isSignalDismissed(onMonday, noWeekly, monday)).toBe(true);
    expect(isSignalDismissed(onMonday, idleHome, monday)).toBe(false);
  });

  it("prunes the keys of earlier weeks when saving", () => {
    const storage = memoryStorage(JSON.stringify(["2026-03-02::idle-project::Home", "2026-03-02::growing-backlog"]));
    dismissSignal(storage, noWeekly, monday);
    expect(JSON.parse(storage.data.get(dismissedSignalsKey) ?? "")).toEqual(["2026-03-09::no-weekly"]);
  });

  it.each([
    ["2026-03-02::idle-project::Home hasn't been touched in 30 days.", "2026-03-02::idle-project::Home"],
    ["2026-03-09::stale-weekly", "2026-03-02::stale-weekly"],
    ["2026-03-09::no-weekly", "2026-03-09::no-weekly"],
    ["2026-03-02::idle-project::a::b", "2026-03-02::idle-project::a::b"],
    ["2026-03-02::mystery::x", "2026-03-02::mystery::x"],
    ["loose", "loose"],
  ])("normalises %j on a Sunday to %j", (key, normalized) => {
    expect(normalizeDismissalKey(key, sunday)).toBe(normalized);
  });

  it.each([
    ["not json", []],
    ['{"a":1}', []],
    ['[1, "2026-03-02::growing-backlog", null]', ["2026-03-02::growing-backlog"]],
  ])("reads %s as %j", (stored, keys) => {
    expect([...loadDismissals(memoryStorage(stored), at("2026-03-04T10:00"))]).toEqual(keys);
  });

  it("ignores a failed write and still announces the change", () => {
    const announce = vi.fn();
    const broken: KeyValueStorage = {
      getItem: () => null,
      setItem: () => {
        throw new Error("quota");
      },
    };
    expect(() => saveDismissals(broken, ["2026-03-09::no-weekly"], monday, announce)).not.toThrow();
    expect(announce).toHaveBeenCalledOnce();
  });

  it("reloads on its own event and on storage changes of its key or of every key", () => {
    const target = new EventTarget();
    const onChange = vi.fn();
    const stop = watchSignalDismissals(target, onChange);
    const storageEvent = (key: string | null) => Object.assign(new Event("storage"), { key });
    target.dispatchEvent(new Event(signalDismissalsEvent));
    target.dispatchEvent(storageEvent(dismissedSignalsKey));
    target.dispatchEvent(storageEvent(null));
    target.dispatchEvent(storageEvent("orvel:settings"));
    expect(onChange).toHaveBeenCalledTimes(3);
    stop();
    target.dispatchEvent(new Event(signalDismissalsEvent));
    expect(onChange).toHaveBeenCalledTimes(3);
  });
});
