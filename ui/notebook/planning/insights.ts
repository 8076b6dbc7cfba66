// What the user got done over the last days: completions per day and per
// category, open tasks per category, and the streak of days with a completion.
import { addDays, localDate } from "../dates/dates";
import type { NotebookTask } from "../tasks/extract";

export interface CompletionInsights {
  totalDone: number;
  beforeTracking: number;
  byDay: { day: string; count: number }[];
  byCategory: { category: string; done: number; open: number }[];
  streak: number;
}

export const uncategorized = "uncategorized";

type InsightTask = Pick<NotebookTask, "status" | "completedOn" | "category">;

/** The insights of a task list over the `days` days that end today. */
export function completionInsights(
  tasks: readonly InsightTask[],
  now: Date = new Date(),
  days = 14,
): CompletionInsights {
  const byDay = Array.from({ length: days }, (_, index) => ({
    day: localDate(addDays(now, index - (days - 1))),
    count: 0,
  }));
  const start = byDay[0]?.day ?? "";
  const today = localDate(now);
  const done = tasks.filter((task) => task.status === "done");
  const inWindow = done.filter((task) => task.completedOn && task.completedOn >= start && task.completedOn <= today);

  const categories = new Map<string, { category: string; done: number; open: number }>();
  const countFor = (task: InsightTask) => {
    const category = task.category || uncategorized;
    let entry = categories.get(category);
    if (!entry) {
      entry = { category, done: 0, open: 0 };
      categories.set(category, entry);
    }
    return entry;
  };
  for (const task of inWindow) {
    const day = byDay.find((entry) => entry.day === task.completedOn);
    if (day) day.count++;
    countFor(task).done++;
  }
  for (const task of tasks) if (task.status !== "done") countFor(task).open++;

  const byCategory = [...categories.values()].sort((a, b) => {
    if ((a.category === uncategorized) !== (b.category === uncategorized)) return a.category === uncategorized ? 1 : -1;
    return b.done - a.done || b.open - a.open || a.category.localeCompare(b.category);
  });

  return {
    totalDone: inWindow.length,
    beforeTracking: done.filter((task) => !task.completedOn).length,
    byDay,
    byCategory,
    streak: completionStreak(done, now),
  };
}

/** Consecutive days with a completion back from today; a today without one does not break it. */
function completionStreak(done: readonly InsightTask[], now: Date): number {
  const completedDays = new Set(done.map((task) => task.completedOn).filter(Boolean));
  let streak = 0;
  for (let back = 0; ; back++) {
    const day = localDate(addDays(now, -back));
    if (completedDays.has(day)) streak++;
    else if (back > 0) return streak;
  }
}
