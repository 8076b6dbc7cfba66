// Gathering what the day is planned from, deciding whether there is anything
// to plan, and reading back today's plan file.
import { logicalDay } from "../dates/dates";
import type { NotebookFs } from "../fileAccess/fileAccess";
import { joinPath } from "../folder/paths";
import { loadFollowups } from "../followups/followups";
import type { DailyPlan } from "../plan/dailyPlan";
import { dailyPlanPath, parseDailyPlan } from "../plan/dailyPlan";
import type { NowContext } from "../planning/schedule";
import { nowContext } from "../planning/schedule";
import { loadTasks, loadTopDocuments } from "../context/loaders";
import { setupDateLabel } from "./dayLabels";
import { demoDaySetupInputs } from "./demoDay";
import { goalNotePath } from "./goalNote";
import type { DaySetupInputs, DaySetupProvenance, DaySetupSource, SourcesSummary } from "./types";

export interface GatherOptions {
  /** The notebook roots, home first. */
  roots: readonly string[];
  now?: Date;
  /** The settings' long-term goal. */
  longTermGoal?: string;
  /** Refreshes the outside sources; it runs first, so the calendar it remembers is seen below. */
  refreshSources?: () => Promise<SourcesSummary | null | undefined>;
  /** Where the user stands in the remembered calendar; the schedule's own by default. */
  nowContextOf?: (now: Date) => NowContext | undefined;
}

async function orEmpty<T>(load: () => Promise<T[]>): Promise<T[]> {
  try {
    return await load();
  } catch {
    return [];
  }
}

/** The inputs of today's plan. Never fails: every source that fails counts as absent. */
export async function gatherDaySetupInputs(fs: NotebookFs, options: GatherOptions): Promise<DaySetupInputs> {
  const now = options.now ?? new Date();
  const roots = options.roots;
  const home = roots[0]?.trim() ?? "";
  let apple: SourcesSummary | undefined;
  try {
    apple = (await options.refreshSources?.()) ?? undefined;
  } catch {
    apple = undefined;
  }
  const [tasks, files, followups] = await Promise.all([
    orEmpty(async () => (await loadTasks(fs, roots, {}, now)).tasks),
    orEmpty(async () => (await loadTopDocuments(fs, roots, now)).documents),
    orEmpty(() => loadFollowups(fs, roots)),
  ]);
  let goalContent: string | undefined;
  if (home) {
    try {
      goalContent = await fs.readTextFile(joinPath(home, goalNotePath));
    } catch {
      goalContent = undefined;
    }
  }
  const inputs: DaySetupInputs = {
    date: setupDateLabel(now),
    now,
    tasks,
    files,
    longTermGoal: options.longTermGoal ?? "",
    followups,
  };
  if (apple) inputs.apple = apple;
  if (goalContent !== undefined) inputs.goalContent = goalContent;
  const context = (options.nowContextOf ?? nowContext)(now);
  if (context) inputs.nowContext = context;
  return inputs;
}

/** Inputs with nothing in them but the day. */
export function emptyDaySetupInputs(now: Date = new Date()): DaySetupInputs {
  return { date: setupDateLabel(now), now, tasks: [], files: [], longTermGoal: "", followups: [] };
}

/** No task, no calendar event and no goal note: reminders, follow-ups and the goal setting do not count. */
export function isEmptyDay(inputs: DaySetupInputs): boolean {
  return inputs.tasks.length === 0 && (inputs.apple?.eventCount ?? 0) === 0 && inputs.goalContent === undefined;
}

export function isNotebookProvenance(provenance: DaySetupProvenance): boolean {
  return provenance === "notebook";
}

/** Where today's plan comes from: the demonstration day, nothing to plan, or the notebook. */
export function resolveDaySetupSource(source: {
  standalone: boolean;
  fetched?: DaySetupInputs | null;
  now?: Date;
}): DaySetupSource {
  const now = source.now ?? new Date();
  if (source.standalone) return { provenance: "demo", inputs: demoDaySetupInputs(now) };
  if (!source.fetched) return { provenance: "empty-notebook", inputs: emptyDaySetupInputs(now) };
  if (isEmptyDay(source.fetched)) return { provenance: "empty-notebook", inputs: source.fetched };
  return { provenance: "notebook", inputs: source.fetched };
}

/** Today's plan file, parsed; undefined when there is none or it cannot be read. */
export async function readTodaysDailyPlan(
  fs: NotebookFs,
  home: string,
  now: Date = new Date(),
): Promise<DailyPlan | undefined> {
  if (!home.trim()) return undefined;
  try {
    return parseDailyPlan(await fs.readTextFile(joinPath(home, dailyPlanPath(logicalDay(now)))));
  } catch {
    return undefined;
  }
}
