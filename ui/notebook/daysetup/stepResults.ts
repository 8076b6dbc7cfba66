// The result line each step of the daily setup shows once it is done.
import { bucketLabel } from "../plan/focusLine";
import type { DaySetupPlan, SetupStepId, SourcesSummary } from "./types";

/** What the calendar section and step say where the Apple sources do not exist. */
export const appleSourcesUnavailableMessage = "Apple Calendar and Reminders aren't available on Windows yet.";

const plural = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

export interface StepResultOptions {
  /** Completed inbox lines the reconcile step filed. */
  moved: number;
  /** Whether the plan came from the notebook (other provenances never report a calendar failure). */
  fromNotebook: boolean;
  appleCalendarEnabled: boolean;
  /** The source refresh's answer, undefined when it gave none. */
  sources?: SourcesSummary;
  appleSourcesAvailable: boolean;
}

function calendarResult(plan: DaySetupPlan, options: StepResultOptions): string {
  if (!options.appleSourcesAvailable) return appleSourcesUnavailableMessage;
  const unanswered = !options.sources || options.sources.failedSources.includes("Calendar");
  if (options.fromNotebook && options.appleCalendarEnabled && unanswered) {
    return "Calendar didn't answer — moving on without it";
  }
  const { todayLines, firstEventTime, reminderCount } = plan.calendar;
  const reminders = reminderCount > 0 ? ` · ${plural(reminderCount, "reminder")} due` : "";
  if (todayLines.length === 0) return `No events today${reminders}`;
  return `${plural(todayLines.length, "event")} today${firstEventTime ? `, first at ${firstEventTime}` : ""}${reminders}`;
}

export function daySetupStepResults(plan: DaySetupPlan, options: StepResultOptions): Record<SetupStepId, string> {
  const { notebook, doctor, prioritize, classify } = plan;
  const troubles = [
    doctor.duplicatesRemoved > 0 ? `${plural(doctor.duplicatesRemoved, "duplicate")} merged` : "",
    doctor.pastDated > 0 ? `${doctor.pastDated} dated in the past` : "",
    doctor.flags.blocked > 0 ? `${doctor.flags.blocked} blocked` : "",
  ].filter((part) => part !== "");
  const picked = prioritize.top.length;
  return {
    reconcile:
      options.moved > 0
        ? `Filed ${plural(options.moved, "completed task")} into your daily notes`
        : "Nothing to file — completed tasks are already tidy",
    calendar: calendarResult(plan, options),
    notebook: `${plural(notebook.openCount, "open task")} across ${plural(notebook.projects.length, "project")}${
      notebook.goal ? " · north star found" : ""
    }`,
    doctor: troubles.length > 0 ? troubles.join(", ") : "Nothing stale or blocked — clean list",
    prioritize:
      picked === 0
        ? "Nothing needs picking"
        : `Picked ${picked}${
            prioritize.fitsWindow && prioritize.windowMinutes !== undefined
              ? ` that fit your ${prioritize.windowMinutes}-min window`
              : " for today"
          }`,
    classify:
      classify.items.length > 0 ? classify.items.map((pick) => bucketLabel(pick.bucket)).join(", ") : "Clear day",
  };
}
