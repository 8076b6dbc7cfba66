import { describe, expect, it } from "vitest";
import { renderDailyPlan } from "../plan/dailyPlan";
import { at } from "../testing/tempNotebook";
import { buildDaySetupPlan } from "./buildPlan";
import { resolveDaySetupSource } from "./gather";
import { dailyOpeningPrompt } from "./openingPrompt";
import { daySetupStepResults } from "./stepResults";

// The demonstration day on Wednesday 4 March 2026 at 08:00, from inputs to
// the plan file, the step results and the companion's opening prompt.
const now = at("2026-03-04T08:00");
const source = resolveDaySetupSource({ standalone: true, fetched: null, now });
const plan = buildDaySetupPlan(source.inputs, () => now);

describe("the demonstration day", () => {
  it("runs outside the application window", () => {
    expect(source.provenance).toBe("demo");
  });

  it("merges the duplicate, counts every flag and reports the past-dated task first", () => {
    expect(plan.doctor.duplicatesRemoved).toBe(1);
    expect(plan.doctor.flags).toEqual({ overdue: 1, "due-today": 1, blocked: 1, stale: 1 });
    expect(plan.doctor.pastDated).toBe(1);
    expect(plan.doctor.signals[0]).toEqual({
      kind: "past-dated",
      message: "1 task dated in the past — done, or retire?",
      severity: "medium",
    });
  });

  it("ranks the in-progress task due today first and the blocked task last, without the past-dated one", () => {
    expect(plan.prioritize.ranked.map((task) => task.score)).toEqual([130, 88, 70, 55, 45, 60]);
    expect(plan.prioritize.fitsWindow).toBe(false);
    expect(plan.classify.items.map((pick) => [pick.task.score, pick.bucket, pick.minutes])).toEqual([
      [130, "focus-block", 90],
      [88, "focus-block", 30],
      [70, "quick-win", 10],
    ]);
  });

  it("finds the north star with the long-term goal as headline", () => {
    expect(plan.notebook.goal).toEqual({
      headline: "Run a half marathon this autumn",
      nextSteps: ["Run 5 km three times this week", "Pick a training plan"],
      loggedProgress: 2,
    });
  });

  it("writes the plan file, the step results and the opening prompt", () => {
    expect(plan.onYourPlate).toBe(
      "7 open tasks across 4 projects · 1 overdue, 1 blocked, 1 duplicate merged · 3 events on the calendar. Picked 3 to focus on.",
    );
    expect(renderDailyPlan(plan, "2026-03-04")).toBe(
      [
        "---",
        "type: daily",
        "status: active",
        "updated: 2026-03-04",
        "---",
        "",
        "# Daily Plan — Wednesday, March 4",
        "",
        "## Focus",
        "",
        "1. Finish the launch checklist ~90m — Focus block · ~90m · launch · due-today",
        "2. Draft the quarterly roadmap — Focus block · ~30m · launch",
        "3. Water the balcony plants ~10m — Quick win · ~10m · home",
        "",
        "## Calendar",
        "",
        "- 09:30 Team stand-up",
        "- 11:00 Design review",
        "- 14:00 One-to-one with Priya",
        "",
        "## Signals",
        "",
        "- 1 task dated in the past — done, or retire?",
        "- No weekly doc found — this week hasn't been set up yet.",
        "",
        "## Summary",
        "",
        plan.onYourPlate,
        "",
      ].join("\n"),
    );
    expect(
      daySetupStepResults(plan, {
        moved: 0,
        fromNotebook: false,
        appleCalendarEnabled: true,
        appleSourcesAvailable: true,
      }),
    ).toEqual({
      reconcile: "Nothing to file — completed tasks are already tidy",
      calendar: "3 events today · 2 reminders due",
      notebook: "7 open tasks across 4 projects · north star found",
      doctor: "1 duplicate merged, 1 dated in the past, 1 blocked",
      prioritize: "Picked 3 for today",
      classify: "Focus block, Focus block, Quick win",
    });
    expect(dailyOpeningPrompt(plan, now).split("\n")).toEqual([
      "Today is Wednesday, March 4.",
      "Calendar: 09:30 Team stand-up; 11:00 Design review; 14:00 One-to-one with Priya.",
      "2 due reminders.",
      "Today's focus: Finish the launch checklist ~90m (focus-block); Draft the quarterly roadmap (focus-block); Water the balcony plants ~10m (quick-win).",
      "Watch: 1 overdue, 1 blocked.",
      'North-star goal: "Run a half marathon this autumn" — next step: Run 5 km three times this week.',
      "7 open tasks total.",
      "The user just ran their morning setup. Give a short, warm framing of the day in your own voice — anchor on one concrete thing, keep it under 40 words, and end by asking which single thing they'd feel best about finishing today. Vary your phrasing from day to day and never fall back on a stock morning line. The structured plan is already on their screen, so add the human touch rather than repeating the list.",
    ]);
  });
});
