import { describe, expect, it } from "vitest";
import type { NowContext } from "../planning/schedule";
import type { NotebookTask } from "../tasks/extract";
import { at } from "../testing/tempNotebook";
import { buildDaySetupPlan, mergeDuplicateTasks } from "./buildPlan";
import { emptyDaySetupInputs, resolveDaySetupSource } from "./gather";
import { parseGoalNote } from "./goalNote";
import { focusBucketFor, taskFlags } from "./taskFlags";
import type { DaySetupInputs } from "./types";

const now = at("2026-03-04T09:00");

function task(text: string, score: number, extra: Partial<NotebookTask> = {}): NotebookTask {
  return {
    text,
    status: "open",
    source: "list",
    path: "/nb/list.md",
    project: "",
    docType: "tracker",
    updated: "2026-03-04",
    score,
    line: 0,
    ...extra,
  };
}

function inputs(tasks: NotebookTask[], extra: Partial<DaySetupInputs> = {}): DaySetupInputs {
  return { ...emptyDaySetupInputs(now), tasks, ...extra };
}

const plan = (tasks: NotebookTask[], extra: Partial<DaySetupInputs> = {}) =>
  buildDaySetupPlan(inputs(tasks, extra), () => now);

const freeFor = (gapMinutes: number): NowContext => ({
  now,
  next: { calendar: "Work", title: "Review", start: "2026-03-04T09:45", end: "2026-03-04T10:30", all_day: false },
  gapMinutes,
});

describe("prioritizing", () => {
  it("never picks a task due yesterday, however high its score", () => {
    const result = plan([task("Call the plumber", 500, { taskDate: "2026-03-03" }), task("Plan the trip", 10)]);
    expect(result.prioritize.top.map((item) => item.text)).toEqual(["Plan the trip"]);
    expect(result.doctor.flags.overdue).toBe(1);
    expect(result.doctor.signals[0]?.kind).toBe("past-dated");
  });

  it("picks what fits the free window, with five minutes to spare", () => {
    const tasks = [task("Write the report ~90m", 90), task("Sketch the logo ~50m", 80), task("Tidy the desk ~20m", 70)];
    const fitted = plan(tasks, { nowContext: freeFor(45) });
    expect(fitted.prioritize.top.map((item) => item.score)).toEqual([80, 70]);
    expect(fitted.onYourPlate.endsWith("Picked 2 to focus on in your 45-min window.")).toBe(true);
    const tooLong = plan([task("Write the report ~90m", 90), task("Read the paper ~2h", 80)], {
      nowContext: freeFor(45),
    });
    expect(tooLong.prioritize.fitsWindow).toBe(false);
    expect(tooLong.prioritize.top).toHaveLength(2);
    expect(tooLong.onYourPlate.endsWith("Picked 2 to focus on.")).toBe(true);
  });

  it("raises a task due today by 40 and lowers a blocked one by 30", () => {
    const result = plan([
      task("Plain task", 100),
      task("Due today task", 70, { taskDate: "2026-03-04" }),
      task("Blocked — waiting for the client", 125),
    ]);
    expect(result.prioritize.ranked.map((item) => item.text)).toEqual([
      "Due today task",
      "Plain task",
      "Blocked — waiting for the client",
    ]);
  });

  it("keeps the best-scored copy of a duplicate, the first on a tie", () => {
    const { kept, duplicatesRemoved } = mergeDuplicateTasks([
      task("Call  the bank", 10, { source: "a" }),
      task("call the bank", 30, { source: "b" }),
      task("CALL the bank", 30, { source: "c" }),
      task("Other", 20, { id: "t-aaaaaa" }),
      task("Other renamed", 5, { id: "t-aaaaaa" }),
    ]);
    expect(kept.map((item) => item.source)).toEqual(["b", "list"]);
    expect(duplicatesRemoved).toBe(3);
  });

  it("says a clear day without tasks", () => {
    const result = plan([]);
    expect(result.onYourPlate).toBe("0 open tasks. Nothing pressing — a clear day.");
    expect(result.classify.items).toEqual([]);
  });
});

describe("task kinds and flags", () => {
  it.each([
    ["Pay the invoice ~20m", "admin"],
    ["Pay the invoice ~45m", "focus-block"],
    ["Stretch ~10m", "quick-win"],
    ["Call the bank", "admin"],
    ["Plan the trip", "focus-block"],
    ["Filed notes ~10m", "quick-win"],
  ])("%s is %s", (text, bucket) => {
    expect(focusBucketFor({ text })).toBe(bucket);
  });

  it.each([
    ["2026-02-11", ["stale"]],
    ["2026-02-12", []],
    ["someday", []],
    ["", []],
  ])("a note updated %j gives the flags %j", (updated, flags) => {
    expect(taskFlags({ text: "Plain", updated }, now)).toEqual(flags);
  });

  it("orders the flags and reads blocked phrases as whole words", () => {
    expect(taskFlags({ text: "Stuck on the form", taskDate: "2026-03-01", updated: "2026-01-01" }, now)).toEqual([
      "overdue",
      "blocked",
      "stale",
    ]);
    expect(taskFlags({ text: "Unblocked now, depends on nothing", updated: "" }, now)).toEqual(["blocked"]);
    expect(taskFlags({ text: "Unblocked and unstuck", updated: "" }, now)).toEqual([]);
  });

  it("names the category of the task, else the guess from the default list", () => {
    const items = plan([task("Book the dentist ~15m", 50), task("Sort photos", 40, { category: "family" })]).classify
      .items;
    expect(items.map((item) => [item.category, item.project])).toEqual([
      ["health", "general"],
      ["family", "general"],
    ]);
  });
});

describe("goal and provenance", () => {
  it("is an empty notebook with only a long-term goal set", () => {
    const fetched = inputs([], {
      longTermGoal: "Write a book",
      apple: { todayLines: [], eventCount: 0, reminderCount: 4, issueCount: 0, issueRepo: "", failedSources: [] },
    });
    expect(resolveDaySetupSource({ standalone: false, fetched, now }).provenance).toBe("empty-notebook");
    expect(
      resolveDaySetupSource({ standalone: false, fetched: { ...fetched, goalContent: "# Goal" }, now }).provenance,
    ).toBe("notebook");
    expect(resolveDaySetupSource({ standalone: false, fetched: null, now })).toEqual({
      provenance: "empty-notebook",
      inputs: emptyDaySetupInputs(now),
    });
    expect(plan([], { longTermGoal: "Write a book" }).notebook.goal).toEqual({
      headline: "Write a book",
      nextSteps: [],
      loggedProgress: 0,
    });
  });

  it.each([
    ["the first level-one heading without a fallback", "", "Learn Dutch"],
    ["the fallback over the heading", "  Speak Dutch  ", "Speak Dutch"],
  ])("takes %s as headline", (_, fallback, headline) => {
    const note = [
      "---",
      "type: plan",
      "---",
      "## Not this",
      "# Learn Dutch",
      "## Next small steps",
      "- [x] done thing",
      "- [ ] Book a course",
      "- [~] Watch a film",
      "## Progress log",
      "- 2026-03-01 first lesson",
      "- a line without a date",
      "- 2026-03-03: second lesson",
      "## Other",
      "- [ ] Not a step 2026-03-04",
    ].join("\n");
    expect(parseGoalNote(note, fallback)).toEqual({
      headline,
      nextSteps: ["Book a course", "Watch a film"],
      loggedProgress: 2,
    });
  });

  it("calls a goal without a heading the north-star goal", () => {
    expect(parseGoalNote("just text").headline).toBe("Your north-star goal");
  });
});
