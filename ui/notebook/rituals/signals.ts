// Health signals: what looks neglected in the notebook (the weekly note, idle
// projects, a backlog with nothing in progress), computed from the top notes
// and the open tasks whenever a view asks.
import { daysBetween, localDate } from "../dates/dates";
import type { ScoredDocument } from "../folder/documents";
import type { NotebookTask } from "../tasks/extract";

export type SignalKind = "no-weekly" | "stale-weekly" | "idle-project" | "growing-backlog" | "past-dated";
export type SignalSeverity = "high" | "medium" | "low";

export interface HealthSignal {
  kind: SignalKind;
  message: string;
  severity: SignalSeverity;
  /** The project name, only for "idle-project". */
  subject?: string;
}

export const knownSignalKinds: SignalKind[] = [
  "no-weekly",
  "stale-weekly",
  "idle-project",
  "growing-backlog",
  "past-dated",
];

export const maxHealthSignals = 3;

/** The weekly note updated last (ties go to the larger file name); undefined without one. */
export function latestWeeklyDoc(files: readonly ScoredDocument[]): ScoredDocument | undefined {
  let latest: ScoredDocument | undefined;
  for (const file of files) {
    if (file.meta.type !== "weekly") continue;
    if (
      !latest ||
      file.meta.updated > latest.meta.updated ||
      (file.meta.updated === latest.meta.updated && file.name > latest.name)
    ) {
      latest = file;
    }
  }
  return latest;
}

/** Whole days from a note's `updated` to today; NaN when it names no date. */
function ageInDays(updated: string, today: string): number {
  return daysBetween(updated, today);
}

function weeklySignal(files: readonly ScoredDocument[], now: Date, today: string): HealthSignal | undefined {
  const latest = latestWeeklyDoc(files);
  if (!latest) {
    const week = now.getDay() === 0 ? "the coming week" : "this week";
    return { kind: "no-weekly", severity: "medium", message: `No weekly doc found — ${week} hasn't been set up yet.` };
  }
  if (!latest.meta.updated) return undefined;
  const age = ageInDays(latest.meta.updated, today);
  if (!(age >= 5)) return undefined;
  return {
    kind: "stale-weekly",
    severity: age >= 7 ? "high" : "medium",
    message: `Your weekly doc hasn't been updated in ${age} days.`,
  };
}

function idleProjectSignals(files: readonly ScoredDocument[], today: string): HealthSignal[] {
  const oldest = new Map<string, number>();
  for (const file of files) {
    if ((file.meta.type !== "plan" && file.meta.type !== "tracker") || !file.meta.updated) continue;
    const age = ageInDays(file.meta.updated, today);
    if (!(age >= 14)) continue;
    const name = file.meta.project || file.name.replace(/\.md$/, "");
    oldest.set(name, Math.max(age, oldest.get(name) ?? 0));
  }
  return [...oldest].map(([name, age]) => ({
    kind: "idle-project",
    subject: name,
    severity: age >= 21 ? "high" : "low",
    message: `${name} hasn't been touched in ${age} days.`,
  }));
}

function backlogSignal(tasks: readonly NotebookTask[]): HealthSignal | undefined {
  const open = tasks.filter((task) => task.status === "open").length;
  const inProgress = tasks.some((task) => task.status === "in-progress");
  if (open <= 20 || inProgress) return undefined;
  return {
    kind: "growing-backlog",
    severity: "medium",
    message: `${open} open tasks and nothing in progress — backlog may be drifting.`,
  };
}

/** At most three signals: the weekly note first, then idle projects, then the backlog. */
export function notebookHealthSignals(
  files: readonly ScoredDocument[],
  tasks: readonly NotebookTask[],
  now: Date = new Date(),
): HealthSignal[] {
  const today = localDate(now);
  const signals = [weeklySignal(files, now, today), ...idleProjectSignals(files, today), backlogSignal(tasks)];
  return signals.filter((signal): signal is HealthSignal => signal !== undefined).slice(0, maxHealthSignals);
}
