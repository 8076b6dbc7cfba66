// The commands of the notebook tool: each runs one operation of the model over
// the notebook folder and answers the JSON value to print.
import { readFile } from "node:fs/promises";
import { logicalDay } from "../dates/dates";
import type { NotebookFs } from "../fileAccess/fileAccess";
import { assertSafeRelativePath, joinPath } from "../folder/paths";
import { ensureNotebookScaffold } from "../folder/scaffold";
import { checkInFollowup, dueFollowups, loadFollowups } from "../followups/followups";
import { habitStreak } from "../followups/habits";
import type { DailyPlanSource } from "../plan/dailyPlan";
import { dailyPlanPath, parseDailyPlan, renderDailyPlan } from "../plan/dailyPlan";
import { classifyTaskCategories, guessCategory, loadCategories } from "../planning/categories";
import { completionInsights } from "../planning/insights";
import { extractAllTasks } from "../tasks/allTasks";
import { backfillTaskIds } from "../tasks/backfill";
import { markTaskDoneAnywhere, markTaskDoneAt } from "../tasks/complete";
import { captureToInbox, fileCompletedInboxTasks } from "../tasks/inbox";
import { reopenTaskAnywhere } from "../tasks/reopen";
import type { CliOptions } from "./args";
import { planningCommands } from "./planningCommands";

type Command = (fs: NotebookFs, options: CliOptions, home: string) => Promise<unknown>;

function required(options: CliOptions, name: "text" | "path" | "json"): string {
  const value = options[name];
  if (value === undefined) throw new Error(`The command ${options.command} needs --${name}.`);
  return value;
}

export const commands: Record<string, Command> = {
  scaffold: async (fs, { now }, home) => ({ written: await ensureNotebookScaffold(fs, home, now) }),

  tasks: (fs, { roots, now }) => extractAllTasks(fs, roots, now),

  complete: async (fs, options, home) => {
    const text = required(options, "text");
    if (options.file === undefined)
      return { path: await markTaskDoneAnywhere(fs, options.roots, text, options.id, options.now) };
    await markTaskDoneAt(fs, home, options.file, text, options.id, options.now);
    return { path: joinPath(home, options.file) };
  },

  reopen: async (fs, options) => ({
    path: await reopenTaskAnywhere(fs, options.roots, required(options, "text"), options.id),
  }),

  capture: async (fs, options, home) => ({
    result: await captureToInbox(fs, home, required(options, "text"), options.due, options.now),
  }),

  "file-inbox": (fs, { now }, home) => fileCompletedInboxTasks(fs, home, logicalDay(now)),

  backfill: async (fs, _options, home) => ({ stamped: await backfillTaskIds(fs, home) }),

  followups: async (fs, { roots, now }) => {
    const followups = await loadFollowups(fs, roots);
    return { followups, due: dueFollowups(followups, now) };
  },

  checkin: async (fs, options) => ({
    path: await checkInFollowup(fs, options.roots, required(options, "path"), options.now),
  }),

  streak: async (fs, { now }, home) => ({ streak: await habitStreak(fs, home, now) }),

  insights: async (fs, { roots, now }) => completionInsights((await extractAllTasks(fs, roots, now)).tasks, now),

  "plan-render": async (_fs, options) => {
    const source = JSON.parse(await readFile(required(options, "json"), "utf8")) as DailyPlanSource;
    const day = logicalDay(options.now);
    return { path: dailyPlanPath(day), text: renderDailyPlan(source, day) };
  },

  "plan-parse": async (fs, options, home) => {
    const relative = required(options, "path");
    assertSafeRelativePath(relative);
    return { plan: parseDailyPlan(await fs.readTextFile(joinPath(home, relative))) ?? null };
  },

  categories: async (fs, { now, write }, home) => {
    const categories = await loadCategories(fs, home);
    const { tasks } = await extractAllTasks(fs, [home], now);
    const guesses = tasks
      .filter((task) => task.status !== "done" && task.id && !task.category)
      .map((task) => ({
        id: task.id,
        text: task.text,
        path: task.path,
        category: guessCategory(task, categories) ?? null,
      }));
    if (!write) return { categories, guesses };
    return { categories, guesses, tagged: await classifyTaskCategories(fs, home, tasks) };
  },

  ...planningCommands,
};
