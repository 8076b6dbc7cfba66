import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { appLog } from "./log";
import { emitTaskActivity, onTaskActivity, type TaskActivity } from "./taskActivity";
import { installFakeHost, type FakeHost } from "./testing/fakeHost";

let host: FakeHost;
beforeEach(() => {
  host = installFakeHost();
  host.handle("append_log", () => null);
});
afterEach(() => host.uninstall());

const logged = () => host.callsOf("append_log").map((a) => [a.level, a.message]);

describe("appLog", () => {
  it("sends the line with an ISO timestamp and never fails", async () => {
    appLog("info", "hello\nworld");
    const [args] = host.callsOf("append_log");
    expect(args?.message).toBe("hello\nworld");
    expect(String(args?.timestamp)).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
    host.handle("append_log", () => {
      throw "can't open log: Permission denied";
    });
    expect(() => appLog("error", "lost")).not.toThrow();
    host.uninstall();
    expect(() => appLog("error", "outside the window")).not.toThrow();
  });
});

describe("emitTaskActivity", () => {
  it.each([
    [
      { kind: "failed", surface: "today-panel", text: "Call Sam", detail: "disk full" },
      "error",
      "task failed [today-panel]: Call Sam — disk full",
    ],
    [{ kind: "done", surface: "chat", text: "Call Sam", detail: "" }, "info", "task done [chat]: Call Sam"],
    [{ kind: "added", surface: "chat", text: "A · B" }, "info", "task added [chat]: A · B"],
  ] as const)("logs %o", (record, level, line) => {
    emitTaskActivity(record);
    expect(logged()).toEqual([[level, line]]);
  });

  it("stamps the record with the time of the announcement, replacing the caller's", () => {
    const stamped = emitTaskActivity({ kind: "done", surface: "chat", text: "x", at: "1999-01-01T00:00:00.000Z" });
    expect(stamped.at).not.toBe("1999-01-01T00:00:00.000Z");
    expect(Date.parse(stamped.at)).not.toBeNaN();
  });

  it("reaches every listener once, in order, past one that throws", () => {
    const seen: string[] = [];
    const first = (a: TaskActivity) => seen.push(`first ${a.text}`);
    const removers = [
      onTaskActivity(first),
      onTaskActivity(() => {
        throw new Error("listener broke");
      }),
      onTaskActivity((a) => seen.push(`third ${a.text}`)),
      onTaskActivity(first),
    ];
    emitTaskActivity({ kind: "reopened", surface: "chat", text: "t" });
    expect(seen).toEqual(["first t", "third t"]);
    removers[0]?.();
    removers[0]?.();
    emitTaskActivity({ kind: "reopened", surface: "chat", text: "u" });
    expect(seen).toEqual(["first t", "third t", "third u"]);
    removers.forEach((remove) => remove());
  });
});
