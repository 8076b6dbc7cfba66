import { afterEach, describe, expect, it } from "vitest";
import { fileCompletedInboxTasks } from "../tasks/inbox";
import type { TempNotebook } from "../testing/tempNotebook";
import { at, tempNotebook } from "../testing/tempNotebook";
import { buildDaySetupPlan } from "./buildPlan";
import { gatherDaySetupInputs, readTodaysDailyPlan, resolveDaySetupSource } from "./gather";
import { planTextKeepingDone, writeDailyPlan } from "./planFile";
import { daySetupStepResults } from "./stepResults";
import type { SourcesSummary } from "./types";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

const now = at("2026-03-04T09:00");
const summary = (extra: Partial<SourcesSummary> = {}): SourcesSummary => ({
  todayLines: [],
  eventCount: 0,
  reminderCount: 0,
  issueCount: 0,
  issueRepo: "",
  failedSources: [],
  ...extra,
});

const notes = {
  "Journal/inbox.md": [
    "---",
    "type: tracker",
    "project: inbox",
    "updated: 2026-03-04",
    "---",
    "",
    "# Inbox",
    "",
    "- [ ] Call the bank ~15m ^t-bank01",
    "- [x] Return the books ^t-book01",
    "- [x] Post the parcel ✅ 2026-03-02 ^t-post01",
  ].join("\n"),
  "Profile/goals.md": "# Learn Dutch\n\n## Next small steps\n\n- [ ] Book a course\n",
  "Journal/followup-roof.md": "---\ntype: followup\ncadence: weekly\nlast-checked: 2026-02-20\n---\n\n# Roof quote\n",
};

describe("a day from the notebook", () => {
  it("gathers tasks, goal, follow-ups, the sources and where the user stands", async () => {
    notebook = await tempNotebook(notes);
    const inputs = await gatherDaySetupInputs(notebook.fs, {
      roots: [notebook.root],
      now,
      longTermGoal: "",
      refreshSources: async () => summary({ todayLines: ["10:00 Standup"], eventCount: 1 }),
      nowContextOf: () => ({ now, gapMinutes: 60 }),
    });
    expect(inputs.date).toBe("Wednesday, March 4");
    expect(inputs.tasks.map((task) => task.text)).toEqual(["Call the bank ~15m", "Book a course"]);
    expect(inputs.goalContent).toContain("Learn Dutch");
    expect(inputs.followups.map((followup) => followup.title)).toEqual(["Roof quote"]);
    expect(inputs.apple?.eventCount).toBe(1);
    expect(inputs.nowContext?.gapMinutes).toBe(60);
    const plan = buildDaySetupPlan(
      resolveDaySetupSource({ standalone: false, fetched: inputs, now }).inputs,
      () => now,
    );
    expect(plan.followups.map((followup) => followup.title)).toEqual(["Roof quote"]);
    expect(plan.onYourPlate).toBe(
      "2 open tasks across 1 project · 1 event on the calendar. Picked 2 to focus on in your 60-min window.",
    );
  });

  it("counts a failed source refresh, a missing goal and a missing home as absent", async () => {
    notebook = await tempNotebook({});
    const inputs = await gatherDaySetupInputs(notebook.fs, {
      roots: ["", notebook.root],
      now,
      refreshSources: () => Promise.reject(new Error("timed out")),
      nowContextOf: () => undefined,
    });
    expect(inputs.apple).toBeUndefined();
    expect(inputs.goalContent).toBeUndefined();
    expect(resolveDaySetupSource({ standalone: false, fetched: inputs, now }).provenance).toBe("empty-notebook");
  });

  it("keeps the done lines filed into today's plan file when the plan is written over it", async () => {
    notebook = await tempNotebook(notes);
    // Filing puts the undated completed line under "## Done" of today's file.
    expect(await fileCompletedInboxTasks(notebook.fs, notebook.root, "2026-03-04")).toEqual({ moved: 2 });
    const inputs = await gatherDaySetupInputs(notebook.fs, {
      roots: [notebook.root],
      now,
      nowContextOf: () => undefined,
    });
    const plan = buildDaySetupPlan(inputs, () => now);
    const first = await writeDailyPlan(notebook.fs, notebook.root, plan, "2026-03-04");
    expect(first.path).toBe("Journal/daily/2026-03-04.md");
    const written = await notebook.read("Journal/daily/2026-03-04.md");
    expect(written).toBe(first.text);
    expect(
      written.startsWith(
        "---\ntype: daily\nstatus: active\nupdated: 2026-03-04\n---\n\n# Daily Plan — Wednesday, March 4",
      ),
    ).toBe(true);
    expect(written.endsWith("\n## Done\n\n- [x] Return the books ^t-book01\n")).toBe(true);
    // Made again, the plan still holds the line, once.
    await writeDailyPlan(notebook.fs, notebook.root, plan, "2026-03-04");
    const again = await notebook.read("Journal/daily/2026-03-04.md");
    expect(again).toBe(written);
    expect((await readTodaysDailyPlan(notebook.fs, notebook.root, now))?.focus.map((item) => item.id)).toEqual([
      "t-bank01",
      undefined,
    ]);
    expect(await notebook.read("Journal/daily/2026-03-02.md")).toContain(
      "- [x] Post the parcel ✅ 2026-03-02 ^t-post01",
    );
  });

  it.each([
    ["no file", "", "PLAN\n"],
    ["a file without done lines", "# 2026-03-04\n\n## Done\n\n", "PLAN\n"],
    [
      "done lines in two sections",
      "## Done\n- [x] a\n\n## Notes\n- keep out\n## done\n- [x] b\n",
      "PLAN\n\n## Done\n\n- [x] a\n- [x] b\n",
    ],
  ])("carries the done lines of %s", (_, existing, expected) => {
    expect(planTextKeepingDone("PLAN\n", existing)).toBe(expected);
  });

  it("reads the plan of the logical day, so 03:59 reads yesterday's", async () => {
    notebook = await tempNotebook({
      "Journal/daily/2026-03-03.md": "---\ntype: daily\nupdated: 2026-03-03\n---\n\n# Daily Plan — Tuesday, March 3\n",
      "Journal/daily/2026-03-04.md": "---\ntype: journal\n---\n\nnot a plan",
    });
    expect((await readTodaysDailyPlan(notebook.fs, notebook.root, at("2026-03-04T03:59")))?.dateLabel).toBe(
      "Tuesday, March 3",
    );
    expect(await readTodaysDailyPlan(notebook.fs, notebook.root, at("2026-03-04T04:00"))).toBeUndefined();
    expect(await readTodaysDailyPlan(notebook.fs, notebook.root, at("2026-03-06T09:00"))).toBeUndefined();
    expect(await readTodaysDailyPlan(notebook.fs, "", now)).toBeUndefined();
  });
});

describe("step results", () => {
  const emptyPlan = (extra: Partial<SourcesSummary> = {}) =>
    buildDaySetupPlan(
      { date: "Wednesday, March 4", now, tasks: [], files: [], longTermGoal: "", followups: [], apple: summary(extra) },
      () => now,
    );
  const base = { moved: 0, fromNotebook: true, appleCalendarEnabled: true, appleSourcesAvailable: true };

  it("counts the calendar's lines today and its events of the coming days apart", () => {
    const plan = emptyPlan({ eventCount: 2 });
    expect(daySetupStepResults(plan, { ...base, sources: summary({ eventCount: 2 }) }).calendar).toBe(
      "No events today",
    );
    expect(plan.onYourPlate).toContain("2 events on the calendar");
  });

  it.each([
    ["a refresh without an answer", { sources: undefined }, "Calendar didn't answer — moving on without it"],
    [
      "a refresh naming Calendar as failed",
      { sources: summary({ failedSources: ["Calendar"] }) },
      "Calendar didn't answer — moving on without it",
    ],
    [
      "no Apple sources on this system",
      { sources: undefined, appleSourcesAvailable: false },
      "Apple Calendar and Reminders aren't available on Windows yet.",
    ],
    ["the calendar switched off", { sources: undefined, appleCalendarEnabled: false }, "No events today"],
  ])("reports %s", (_, options, text) => {
    expect(daySetupStepResults(emptyPlan(), { ...base, ...options }).calendar).toBe(text);
  });

  it("names the filing, the first event and the reminders", () => {
    const plan = buildDaySetupPlan(
      {
        date: "",
        now,
        tasks: [],
        files: [],
        longTermGoal: "",
        followups: [],
        apple: summary({ todayLines: ["10:00 Standup"], eventCount: 1, reminderCount: 1 }),
        nowContext: {
          now,
          next: {
            calendar: "",
            title: "Standup",
            start: "2026-03-04T10:00:00",
            end: "2026-03-04T10:30:00",
            all_day: false,
          },
          gapMinutes: 60,
        },
      },
      () => now,
    );
    const results = daySetupStepResults(plan, { ...base, moved: 1, sources: summary() });
    expect(results.reconcile).toBe("Filed 1 completed task into your daily notes");
    expect(results.calendar).toBe("1 event today, first at 10:00 AM · 1 reminder due");
    expect(results.prioritize).toBe("Nothing needs picking");
    expect(results.classify).toBe("Clear day");
  });
});
