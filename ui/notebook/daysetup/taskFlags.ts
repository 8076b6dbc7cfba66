// What the task doctor notices about a task, and which kind of work it is.
import { daysBetween, localDate } from "../dates/dates";
import type { FocusBucket, FocusFlag } from "../plan/focusLine";
import { taskMinutes } from "../planning/schedule";
import type { NotebookTask } from "../tasks/extract";

export const staleTaskDays = 21;

export const blockedPattern = /\b(?:blocked|waiting\s+on|waiting\s+for|stuck|depends\s+on|pending)\b/i;
export const adminPattern =
  /\b(?:email|reply|respond|call|pay|invoice|expense|book|schedule|submit|send|file|form|renew|cancel)\b/i;

/** The task's flags against the calendar date of `now`, always in the order overdue, due-today, blocked, stale. */
export function taskFlags(task: Pick<NotebookTask, "text" | "taskDate" | "updated">, now: Date): FocusFlag[] {
  const today = localDate(now);
  const flags: FocusFlag[] = [];
  if (task.taskDate !== undefined && task.taskDate < today) flags.push("overdue");
  if (task.taskDate === today) flags.push("due-today");
  if (blockedPattern.test(task.text)) flags.push("blocked");
  // A note whose `updated` names no date is never stale (NaN compares false).
  if (task.updated && daysBetween(task.updated, today) >= staleTaskDays) flags.push("stale");
  return flags;
}

/** A task dated before today: never picked, reported by the doctor instead. */
export function isPastDated(task: Pick<NotebookTask, "text" | "taskDate" | "updated">, now: Date): boolean {
  return taskFlags(task, now).includes("overdue");
}

/** Admin for short chores of that kind, a quick win up to 15 minutes, else a focus block. */
export function focusBucketFor(task: Pick<NotebookTask, "text">): FocusBucket {
  const minutes = taskMinutes(task);
  if (adminPattern.test(task.text) && minutes <= 30) return "admin";
  if (minutes <= 15) return "quick-win";
  return "focus-block";
}
