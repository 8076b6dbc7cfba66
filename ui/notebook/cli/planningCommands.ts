// The planning commands of the notebook tool: the ranked notes the companion
// sees, the context for a message, note reads, health signals and rituals,
// the search, and the plan of the day.
import { readFile, realpath } from "node:fs/promises";
import { loadTasks, loadTopDocuments } from "../context/loaders";
import { buildNotebookContext } from "../context/notebookContext";
import { readNotebookNote } from "../context/readNote";
import { localDate, logicalDay } from "../dates/dates";
import { buildDaySetupPlan } from "../daysetup/buildPlan";
import { gatherDaySetupInputs, isNotebookProvenance, resolveDaySetupSource } from "../daysetup/gather";
import { dailyOpeningPrompt } from "../daysetup/openingPrompt";
import { writeDailyPlan } from "../daysetup/planFile";
import { daySetupStepResults } from "../daysetup/stepResults";
import type { SourcesSummary } from "../daysetup/types";
import type { NotebookFs } from "../fileAccess/fileAccess";
import { listNotebookFiles } from "../folder/listing";
import { dueFollowups, loadFollowups } from "../followups/followups";
import { dailyPlanPath, renderDailyPlan } from "../plan/dailyPlan";
import type { CalendarEvent } from "../planning/schedule";
import { nowContextOf } from "../planning/schedule";
import type { FocusSignal } from "../relevance/focusSignal";
import { focusWithPriorities } from "../relevance/focusSignal";
import { NotebookIndex } from "../relevance/notebookIndex";
import { healthNoticeBlock, ritualBlock, ritualOpener } from "../rituals/ritualBlocks";
import { suggestedRitual } from "../rituals/ritualChoice";
import { latestWeeklyDoc, notebookHealthSignals } from "../rituals/signals";
import { carriedOverSection, weekCompletions } from "../rituals/weeklyReview";
import { createSearchDocumentCache } from "../search/searchCache";
import { surfaceLabels } from "../search/searchDocument";
import { searchNotebook } from "../search/searchNotebook";
import { fileCompletedInboxTasks } from "../tasks/inbox";
import type { CliOptions } from "./args";

type Command = (fs: NotebookFs, options: CliOptions, home: string) => Promise<unknown>;

function required(options: CliOptions, name: "message" | "path" | "query"): string {
  const value = options[name];
  if (value === undefined) throw new Error(`The command ${options.command} needs --${name}.`);
  return value;
}

async function readJson(path: string, option: string): Promise<unknown> {
  try {
    return JSON.parse(await readFile(path, "utf8"));
  } catch {
    throw new Error(`--${option} takes a readable JSON file; ${path} is not one.`);
  }
}

function parseFocus(text: string | undefined): FocusSignal | undefined {
  if (text === undefined) return undefined;
  let focus: unknown;
  try {
    focus = JSON.parse(text);
  } catch {
    focus = undefined;
  }
  if (typeof focus !== "object" || focus === null || Array.isArray(focus)) {
    throw new Error('--focus takes a JSON object such as {"project":"home","mode":"personal"}.');
  }
  return focus as FocusSignal;
}

async function readEvents(path: string | undefined): Promise<CalendarEvent[] | undefined> {
  if (path === undefined) return undefined;
  const events = await readJson(path, "events");
  const isEvent = (event: unknown) =>
    typeof event === "object" &&
    event !== null &&
    ["title", "start", "end"].every((key) => typeof (event as Record<string, unknown>)[key] === "string");
  if (!Array.isArray(events) || !events.every(isEvent)) {
    throw new Error("--events takes a JSON list of calendar events, each with title, start and end.");
  }
  return events.map((event: CalendarEvent) => ({
    calendar: event.calendar ?? "",
    title: event.title,
    start: event.start,
    end: event.end,
    all_day: event.all_day === true,
  }));
}

// The summary a source refresh would answer for these events alone: the lines
// of today's events and the count.
function summaryOfEvents(events: readonly CalendarEvent[], today: string): SourcesSummary {
  return {
    todayLines: events
      .filter((event) => event.start.startsWith(today))
      .map((event) => (event.all_day ? event.title : `${event.start.slice(11, 16)} ${event.title}`)),
    eventCount: events.length,
    reminderCount: 0,
    issueCount: 0,
    issueRepo: "",
    failedSources: [],
  };
}

async function readSources(path: string | undefined): Promise<SourcesSummary | undefined> {
  if (path === undefined) return undefined;
  const given = await readJson(path, "sources");
  if (typeof given !== "object" || given === null || Array.isArray(given)) {
    throw new Error("--sources takes a JSON object with todayLines, eventCount and reminderCount.");
  }
  const value = given as Partial<SourcesSummary>;
  const list = (items: unknown) => (Array.isArray(items) ? items.filter((item) => typeof item === "string") : []);
  const count = (number: unknown) => (typeof number === "number" && number >= 0 ? number : 0);
  return {
    todayLines: list(value.todayLines),
    eventCount: count(value.eventCount),
    reminderCount: count(value.reminderCount),
    issueCount: count(value.issueCount),
    issueRepo: typeof value.issueRepo === "string" ? value.issueRepo : "",
    failedSources: list(value.failedSources),
  };
}

async function daySetup(fs: NotebookFs, options: CliOptions, home: string) {
  const { now, roots } = options;
  const events = await readEvents(options.events);
  const sources =
    (await readSources(options.sources)) ?? (events ? summaryOfEvents(events, localDate(now)) : undefined);
  const inputs = await gatherDaySetupInputs(fs, {
    roots,
    now,
    longTermGoal: options.goal ?? "",
    refreshSources: async () => sources,
    nowContextOf: (moment) => (events ? nowContextOf(events, moment) : undefined),
  });
  const source = resolveDaySetupSource({ standalone: false, fetched: inputs, now });
  const fromNotebook = isNotebookProvenance(source.provenance);
  const write = options.write && fromNotebook;
  const day = logicalDay(now);
  const moved = write ? (await fileCompletedInboxTasks(fs, home, day)).moved : 0;
  const plan = buildDaySetupPlan(source.inputs, () => now);
  const planFile = write
    ? await writeDailyPlan(fs, home, plan, day)
    : { path: dailyPlanPath(day), text: renderDailyPlan(plan, day) };
  const steps = daySetupStepResults(plan, {
    moved,
    fromNotebook,
    appleCalendarEnabled: events !== undefined || options.sources !== undefined,
    ...(sources ? { sources } : {}),
    appleSourcesAvailable: true,
  });
  return {
    provenance: source.provenance,
    written: write,
    summary: plan.onYourPlate,
    // Filing only happens when the plan is written.
    steps: write ? steps : { ...steps, reconcile: null },
    focus: plan.classify.items.map((pick) => ({
      text: pick.task.text,
      bucket: pick.bucket,
      minutes: pick.minutes,
      project: pick.project,
      flags: pick.flags,
      category: pick.category ?? null,
      id: pick.task.id ?? null,
      path: pick.task.path,
    })),
    planFile,
    openingPrompt: dailyOpeningPrompt(plan, now),
    plan,
  };
}

export const planningCommands: Record<string, Command> = {
  top: async (fs, { roots, now }) => {
    const { documents, errors } = await loadTopDocuments(fs, roots, now);
    return { documents: documents.map(({ path, name, meta, score }) => ({ path, name, score, meta })), errors };
  },

  context: (fs, { roots, now }) => buildNotebookContext(fs, roots, now),

  "index-context": async (fs, options) => {
    const message = required(options, "message");
    const index = new NotebookIndex();
    await index.build(fs, await listNotebookFiles(fs, options.roots), options.now);
    const focus = focusWithPriorities(parseFocus(options.focus), index);
    return {
      notes: index.size,
      focus: focus ?? null,
      context: index.assembleContextForQuery(message, focus, { now: options.now }),
    };
  },

  "read-note": (fs, options) => readNotebookNote(fs, options.roots, required(options, "path"), { realpath }),

  signals: async (fs, { roots, now }) => {
    const [{ documents }, { tasks }] = await Promise.all([
      loadTopDocuments(fs, roots, now),
      loadTasks(fs, roots, {}, now),
    ]);
    const signals = notebookHealthSignals(documents, tasks, now);
    return { signals, notice: healthNoticeBlock(signals) };
  },

  ritual: async (fs, { roots, now }) => {
    const [{ documents }, { tasks }, followups] = await Promise.all([
      loadTopDocuments(fs, roots, now),
      loadTasks(fs, roots, { includeDone: true }, now),
      loadFollowups(fs, roots),
    ]);
    const ritual = suggestedRitual(documents, now);
    const due = dueFollowups(followups, now);
    const signals = notebookHealthSignals(
      documents,
      tasks.filter((task) => task.status !== "done"),
      now,
    );
    const carryover = carriedOverSection(latestWeeklyDoc(documents)?.content ?? "");
    const doneRollup = weekCompletions(tasks, now);
    return {
      ritual: ritual ?? null,
      opener: ritualOpener(ritual, signals, now, due),
      block: ritualBlock(ritual, false, { now, followups: due, carryover, doneRollup }),
    };
  },

  search: async (fs, options, home) => {
    const documents = await createSearchDocumentCache()(fs, home, 0, options.now);
    return searchNotebook(documents, required(options, "query")).map(({ doc, rank, snippets, task }) => ({
      path: doc.path,
      title: doc.title,
      folder: doc.folder,
      updated: doc.updated,
      surface: doc.surface,
      label: surfaceLabels[doc.surface],
      rank,
      snippets,
      task: task?.text ?? null,
    }));
  },

  daysetup: daySetup,
};
