// The message that asks the companion to frame the day once the plan is on
// screen. The closing instruction changes with the day so the greeting does
// not settle into one stock line.
import { dayOfYear } from "./dayLabels";
import type { DaySetupPlan } from "./types";

export const openingClosings = [
  "end by asking which single thing they'd feel best about finishing today",
  "end by naming the one thing you'd start with — a nudge, not a question",
  "end with a short, specific encouragement — a statement, no question",
  "end by asking what would make today feel like a win",
  "end by telling them the one thing you're keeping an eye on for them — no question",
  "end by asking whether the picked focus feels right, or if something's missing",
  "end with a light observation about the shape of the day — no question",
];

/** The closing for the day of the year of `date` (1 January is day 1). */
export function closingForDay(date: Date = new Date()): string {
  return openingClosings[dayOfYear(date) % openingClosings.length] ?? "";
}

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

/** The user message of the companion's opening reply; `today` picks the closing. */
export function dailyOpeningPrompt(plan: DaySetupPlan, today: Date = new Date()): string {
  const lines = [`Today is ${plan.date}.`];
  const { calendar, classify, followups, doctor, notebook } = plan;
  lines.push(
    calendar.todayLines.length > 0
      ? `Calendar: ${calendar.todayLines.join("; ")}.`
      : "Calendar: nothing scheduled today.",
  );
  if (calendar.reminderCount > 0) lines.push(`${plural(calendar.reminderCount, "due reminder")}.`);
  if (classify.items.length > 0) {
    lines.push(`Today's focus: ${classify.items.map((pick) => `${pick.task.text} (${pick.bucket})`).join("; ")}.`);
  }
  if (followups.length > 0) {
    const checkins = followups.map(
      (followup) => `${followup.title} (last checked ${followup.lastChecked}, every ${followup.cadence})`,
    );
    lines.push(`Check-ins due: ${checkins.join("; ")}. Work one in as a light question — it's a nudge, not a task.`);
  }
  const watch = [
    doctor.flags.overdue > 0 ? `${doctor.flags.overdue} overdue` : "",
    doctor.flags.blocked > 0 ? `${doctor.flags.blocked} blocked` : "",
  ].filter((part) => part !== "");
  if (watch.length > 0) lines.push(`Watch: ${watch.join(", ")}.`);
  if (notebook.goal) {
    const step = notebook.goal.nextSteps[0];
    lines.push(`North-star goal: "${notebook.goal.headline}"${step ? ` — next step: ${step}.` : "."}`);
  }
  lines.push(`${notebook.openCount} open tasks total.`);
  lines.push(
    `The user just ran their morning setup. Give a short, warm framing of the day in your own voice — anchor on one concrete thing, keep it under 40 words, and ${closingForDay(today)}. ` +
      "Vary your phrasing from day to day and never fall back on a stock morning line. " +
      "The structured plan is already on their screen, so add the human touch rather than repeating the list.",
  );
  return lines.join("\n");
}
