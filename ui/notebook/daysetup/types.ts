// The records of "Set up my day": what a plan is made from, and the plan.
import type { ScoredDocument } from "../folder/documents";
import type { Followup } from "../followups/followups";
import type { FocusBucket, FocusFlag } from "../plan/focusLine";
import type { NowContext } from "../planning/schedule";
import type { HealthSignal } from "../rituals/signals";
import type { NotebookTask } from "../tasks/extract";

/** What a refresh of the outside sources answers. */
export interface SourcesSummary {
  /** One line per calendar event that starts today: "HH:MM title", or the title of an all-day event. */
  todayLines: string[];
  eventCount: number;
  reminderCount: number;
  issueCount: number;
  issueRepo: string;
  /** The Apple sources that were on but could not be read: "Calendar", "Reminders". */
  failedSources: string[];
}

export interface DaySetupInputs {
  /** Today as the user reads it, such as "Monday, August 10". */
  date: string;
  now: Date;
  apple?: SourcesSummary;
  /** Open and in-progress tasks, best first, at most 30. */
  tasks: NotebookTask[];
  /** The top documents, at most 12. */
  files: ScoredDocument[];
  goalContent?: string;
  nowContext?: NowContext;
  longTermGoal: string;
  followups: Followup[];
}

export type DaySetupProvenance = "notebook" | "empty-notebook" | "demo";

export interface DaySetupSource {
  provenance: DaySetupProvenance;
  inputs: DaySetupInputs;
}

export interface GoalSummary {
  headline: string;
  nextSteps: string[];
  loggedProgress: number;
}

export interface FocusPick {
  task: NotebookTask;
  /** The task's project, "general" when it has none. */
  project: string;
  bucket: FocusBucket;
  minutes: number;
  flags: FocusFlag[];
  category?: string;
}

export type FlagCounts = Record<FocusFlag, number>;

export interface DaySetupPlan {
  date: string;
  calendar: { todayLines: string[]; firstEventTime?: string; eventCount: number; reminderCount: number };
  notebook: { openCount: number; inProgressCount: number; projects: string[]; goal?: GoalSummary };
  doctor: {
    signals: HealthSignal[];
    duplicatesRemoved: number;
    flags: FlagCounts;
    pastDated: number;
    cleanedTasks: NotebookTask[];
  };
  prioritize: { top: NotebookTask[]; ranked: NotebookTask[]; fitsWindow: boolean; windowMinutes?: number };
  classify: { items: FocusPick[] };
  followups: Followup[];
  onYourPlate: string;
}

export type SetupStepId = "reconcile" | "calendar" | "notebook" | "doctor" | "prioritize" | "classify";

/** The steps the daily setup shows, in order, with the text shown while each works. */
export const setupSteps: { id: SetupStepId; working: string }[] = [
  { id: "reconcile", working: "Filing yesterday's completed tasks" },
  { id: "calendar", working: "Checking your calendar" },
  { id: "notebook", working: "Scanning your notebook" },
  { id: "doctor", working: "Running the task doctor" },
  { id: "prioritize", working: "Re-prioritizing for today" },
  { id: "classify", working: "Sorting by project and time" },
];
