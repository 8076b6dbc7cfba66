// The demonstration day shown outside the application window: fixed inputs
// that exercise every branch of the plan.
import { addDays, localDate } from "../dates/dates";
import type { NotebookTask } from "../tasks/extract";
import { setupDateLabel } from "./dayLabels";
import type { DaySetupInputs } from "./types";

const demoGoal = "Run a half marathon this autumn";

export function demoDaySetupInputs(now: Date = new Date()): DaySetupInputs {
  const today = localDate(now);
  const task = (text: string, score: number, project: string, extra: Partial<NotebookTask> = {}): NotebookTask => ({
    text,
    status: "open",
    source: "demo",
    path: "",
    project,
    docType: "tracker",
    updated: today,
    score,
    line: 0,
    ...extra,
  });
  return {
    date: setupDateLabel(now),
    now,
    apple: {
      todayLines: ["09:30 Team stand-up", "11:00 Design review", "14:00 One-to-one with Priya"],
      eventCount: 3,
      reminderCount: 2,
      issueCount: 0,
      issueRepo: "",
      failedSources: [],
    },
    tasks: [
      task("Finish the launch checklist ~90m", 130, "launch", { status: "in-progress", taskDate: today }),
      task("Reply to the venue ~15m", 95, "events", { taskDate: localDate(addDays(now, -1)) }),
      task("Draft the quarterly roadmap", 88, "launch"),
      task("Water the balcony plants ~10m", 70, "home"),
      task("Outline the newsletter ~30m", 55, "writing"),
      task("Waiting on the printer's proof", 60, "events"),
      task("Finish the launch checklist ~90m", 40, "launch", { taskDate: today }),
      task("Sort the garage shelves", 45, "home", { updated: localDate(addDays(now, -120)) }),
    ],
    files: [],
    goalContent: [
      `# ${demoGoal}`,
      "",
      "## Next small steps",
      "",
      "- [ ] Run 5 km three times this week",
      "- [ ] Pick a training plan",
      "",
      "## Progress log",
      "",
      `- ${localDate(addDays(now, -9))}: first 3 km run`,
      `- ${localDate(addDays(now, -2))}: 5 km without stopping`,
    ].join("\n"),
    longTermGoal: demoGoal,
    followups: [],
  };
}
