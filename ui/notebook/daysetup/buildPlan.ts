// The plan of the day, computed from the gathered inputs in five steps: the
// calendar, the notebook, the task doctor, the priorities and the kinds of
// work, followed by the due check-ins and the one-line summary.
import { dueFollowups } from "../followups/followups";
import { defaultCategories, guessCategory } from "../planning/categories";
import { taskMinutes } from "../planning/schedule";
import type { HealthSignal } from "../rituals/signals";
import { notebookHealthSignals } from "../rituals/signals";
import type { NotebookTask } from "../tasks/extract";
import { normalizeTaskText } from "../tasks/taskText";
import { twelveHourTime } from "./dayLabels";
import { parseGoalNote } from "./goalNote";
import { focusBucketFor, isPastDated, taskFlags } from "./taskFlags";
import type { DaySetupInputs, DaySetupPlan, FlagCounts, FocusPick } from "./types";

const plural = (count: number, word: string, words = `${word}s`) => `${count} ${count === 1 ? word : words}`;

export function planCalendar(inputs: DaySetupInputs): DaySetupPlan["calendar"] {
  const { current, next } = inputs.nowContext ?? {};
  const start = (current ?? next)?.start;
  const calendar: DaySetupPlan["calendar"] = {
    todayLines: [...(inputs.apple?.todayLines ?? [])],
    eventCount: inputs.apple?.eventCount ?? 0,
    reminderCount: inputs.apple?.reminderCount ?? 0,
  };
  if (start && start.length >= 16) calendar.firstEventTime = twelveHourTime(start.slice(11, 16));
  return calendar;
}

export function planNotebook(inputs: DaySetupInputs): DaySetupPlan["notebook"] {
  const projects: string[] = [];
  for (const task of inputs.tasks) if (task.project && !projects.includes(task.project)) projects.push(task.project);
  const notebook: DaySetupPlan["notebook"] = {
    openCount: inputs.tasks.filter((task) => task.status === "open").length,
    inProgressCount: inputs.tasks.filter((task) => task.status === "in-progress").length,
    projects,
  };
  if (inputs.goalContent !== undefined) notebook.goal = parseGoalNote(inputs.goalContent, inputs.longTermGoal);
  else if (inputs.longTermGoal.trim())
    notebook.goal = { headline: inputs.longTermGoal, nextSteps: [], loggedProgress: 0 };
  return notebook;
}

/**
 * One task per id (else per normalised text): the highest score survives, the
 * first one met on a tie. The survivors come back best first.
 */
export function mergeDuplicateTasks(tasks: readonly NotebookTask[]): {
  kept: NotebookTask[];
  duplicatesRemoved: number;
} {
  const byKey = new Map<string, NotebookTask>();
  for (const task of tasks) {
    const key = task.id ?? normalizeTaskText(task.text);
    const seen = byKey.get(key);
    if (!seen || task.score > seen.score) byKey.set(key, task);
  }
  const kept = [...byKey.values()].sort((a, b) => b.score - a.score);
  return { kept, duplicatesRemoved: tasks.length - kept.length };
}

export function taskDoctor(inputs: DaySetupInputs, healthNow: Date): DaySetupPlan["doctor"] {
  const { kept, duplicatesRemoved } = mergeDuplicateTasks(inputs.tasks);
  const flags: FlagCounts = { overdue: 0, "due-today": 0, blocked: 0, stale: 0 };
  for (const task of kept) for (const flag of taskFlags(task, inputs.now)) flags[flag]++;
  const signals: HealthSignal[] = notebookHealthSignals(inputs.files, kept, healthNow);
  const pastDated = kept.filter((task) => isPastDated(task, inputs.now)).length;
  if (pastDated > 0) {
    signals.unshift({
      kind: "past-dated",
      message: `${plural(pastDated, "task")} dated in the past — done, or retire?`,
      severity: "medium",
    });
  }
  return { signals, duplicatesRemoved, flags, pastDated, cleanedTasks: kept };
}

/** The task's score, raised for a task due today and lowered for a blocked one. */
export function priorityScore(task: NotebookTask, now: Date): number {
  const flags = taskFlags(task, now);
  return task.score + (flags.includes("due-today") ? 40 : 0) - (flags.includes("blocked") ? 30 : 0);
}

export function prioritizeTasks(
  cleaned: readonly NotebookTask[],
  inputs: Pick<DaySetupInputs, "now" | "nowContext">,
): DaySetupPlan["prioritize"] {
  const ranked = cleaned
    .filter((task) => !isPastDated(task, inputs.now))
    .map((task) => ({ task, priority: priorityScore(task, inputs.now) }))
    .sort((a, b) => b.priority - a.priority)
    .map((item) => item.task);
  const windowMinutes = inputs.nowContext?.gapMinutes;
  const prioritize: DaySetupPlan["prioritize"] = { top: ranked.slice(0, 3), ranked, fitsWindow: false };
  if (windowMinutes !== undefined) prioritize.windowMinutes = windowMinutes;
  if (windowMinutes !== undefined && windowMinutes > 0) {
    const fitting = ranked.filter((task) => taskMinutes(task) <= windowMinutes + 5);
    if (fitting.length > 0) {
      prioritize.top = fitting.slice(0, 3);
      prioritize.fitsWindow = true;
    }
  }
  return prioritize;
}

/** One focus pick per task: project, kind of work, size, flags and category. */
export function classifyFocus(tasks: readonly NotebookTask[], now: Date): FocusPick[] {
  return tasks.map((task) => {
    const pick: FocusPick = {
      task,
      project: task.project || "general",
      bucket: focusBucketFor(task),
      minutes: taskMinutes(task),
      flags: taskFlags(task, now),
    };
    const category = task.category ?? guessCategory(task, defaultCategories);
    if (category) pick.category = category;
    return pick;
  });
}

export function onYourPlateLine(plan: Pick<DaySetupPlan, "notebook" | "doctor" | "calendar" | "prioritize">): string {
  const { notebook, doctor, calendar, prioritize } = plan;
  const parts = [
    `${plural(notebook.openCount, "open task")}${
      notebook.projects.length > 0 ? ` across ${plural(notebook.projects.length, "project")}` : ""
    }`,
  ];
  const troubles = [
    doctor.flags.overdue > 0 ? `${doctor.flags.overdue} overdue` : "",
    doctor.flags.blocked > 0 ? `${doctor.flags.blocked} blocked` : "",
    doctor.duplicatesRemoved > 0 ? plural(doctor.duplicatesRemoved, "duplicate merged", "duplicates merged") : "",
  ].filter((part) => part !== "");
  if (troubles.length > 0) parts.push(troubles.join(", "));
  if (calendar.eventCount > 0) parts.push(`${plural(calendar.eventCount, "event")} on the calendar`);
  const picked = prioritize.top.length;
  const window =
    prioritize.fitsWindow && prioritize.windowMinutes !== undefined
      ? ` in your ${prioritize.windowMinutes}-min window`
      : "";
  const closing = picked > 0 ? `Picked ${picked} to focus on${window}.` : "Nothing pressing — a clear day.";
  return `${parts.join(" · ")}. ${closing}`;
}

/**
 * The plan of the day. Everything but the health signals follows from the
 * inputs alone; the signals are computed against `clock`, the current time.
 */
export function buildDaySetupPlan(inputs: DaySetupInputs, clock: () => Date = () => new Date()): DaySetupPlan {
  const calendar = planCalendar(inputs);
  const notebook = planNotebook(inputs);
  const doctor = taskDoctor(inputs, clock());
  const prioritize = prioritizeTasks(doctor.cleanedTasks, inputs);
  return {
    date: inputs.date,
    calendar,
    notebook,
    doctor,
    prioritize,
    classify: { items: classifyFocus(prioritize.top, inputs.now) },
    followups: dueFollowups(inputs.followups, inputs.now),
    onYourPlate: onYourPlateLine({ notebook, doctor, calendar, prioritize }),
  };
}
