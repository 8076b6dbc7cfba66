import { describe, expect, it } from "vitest";
import { focusItemFromLine } from "../plan/focusLine";
import type { NotebookTask } from "../tasks/extract";
import { at } from "../testing/tempNotebook";
import { setupDateLabel, twelveHourTime } from "./dayLabels";
import { closingForDay, openingClosings } from "./openingPrompt";
import { replyBuffer } from "./replyBuffer";
import { firstUndismissed, isTaskDismissed, matchFocusTasks, taskKey } from "./taskKeys";

function task(text: string, extra: Partial<NotebookTask> = {}): NotebookTask {
  return {
    text,
    status: "open",
    source: "inbox",
    path: "/nb/inbox.md",
    project: "",
    docType: "",
    updated: "",
    score: 1,
    line: 0,
    ...extra,
  };
}

describe("task keys", () => {
  it("hides a task by its id or by the key it had before it got one", () => {
    const withId = task("Call the bank", { id: "t-abc123" });
    expect(taskKey(withId)).toBe("t-abc123");
    expect(taskKey(task("Call the bank"))).toBe("inbox::Call the bank");
    expect(isTaskDismissed(withId, new Set(["inbox::Call the bank"]))).toBe(true);
    const list = [withId, task("Two"), task("Three"), task("Four")];
    expect(firstUndismissed(list, new Set(["t-abc123"])).map((item) => item.text)).toEqual(["Two", "Three", "Four"]);
  });

  it("pairs plan items with live tasks by id, else by text, once per item", () => {
    const tasks = [
      task("Call  the Bank", { id: "t-new001" }),
      task("Mow the lawn"),
      task("mow the lawn", { source: "other" }),
    ];
    const items = [
      focusItemFromLine("Call the bank — Admin · ~15m · home · ^t-gone01"),
      focusItemFromLine("Mow the lawn — Focus block · ~30m ·"),
      focusItemFromLine("Mow the lawn — Focus block · ~30m ·"),
      focusItemFromLine("Paint the shed — Focus block · ~30m ·"),
    ];
    const pairs = matchFocusTasks(items, tasks);
    expect(pairs.map((pair) => [pair.item.text, pair.task.id ?? pair.task.source])).toEqual([
      ["Call the bank", "t-new001"],
      ["Mow the lawn", "inbox"],
    ]);
  });
});

describe("labels and closings", () => {
  it.each([
    ["14:05", "2:05 PM"],
    ["00:30", "12:30 AM"],
    ["12:00", "12:00 PM"],
    ["09:07", "9:07 AM"],
  ])("shows %s as %s", (time, label) => {
    expect(twelveHourTime(time)).toBe(label);
  });

  it("dates the setup in US English", () => {
    expect(setupDateLabel(at("2026-08-10T09:00"))).toBe("Monday, August 10");
  });

  it.each([
    ["2026-01-01T09:00", 1],
    ["2026-01-07T09:00", 0],
    ["2026-01-08T09:00", 1],
    ["2024-12-31T23:00", 366 % 7],
  ])("closes the opening on %s with entry %i", (moment, entry) => {
    expect(closingForDay(at(moment))).toBe(openingClosings[entry]);
  });
});

describe("reply buffer", () => {
  it("drops chunks of a reply that was abandoned", () => {
    const buffer = replyBuffer();
    const first = buffer.begin();
    expect(buffer.append(first, "Good ")).toBe("Good ");
    const second = buffer.begin();
    expect([first, second]).toEqual([1, 2]);
    expect(buffer.append(first, "late")).toBeUndefined();
    expect(buffer.append(second, "Morning")).toBe("Morning");
    expect(buffer.isCurrent(first)).toBe(false);
    expect(buffer.text()).toBe("Morning");
  });
});
