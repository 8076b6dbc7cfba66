// Extracting the task lines of a note into scored task records.
import type { FrontmatterMeta } from "../folder/frontmatter";
import { splitFrontmatter } from "../folder/frontmatter";
import { recencyBonus } from "../folder/documents";
import { parseTaskDate } from "./taskDate";
import type { TaskStatus } from "./taskLine";
import { categoryOf, doneDateOf, statusOfMarker, taskIdOf, taskLinePattern } from "./taskLine";
import { normalizeTaskText, taskDisplayText } from "./taskText";

/** One markdown task line as a record. */
export interface NotebookTask {
  text: string;
  status: TaskStatus;
  /** The note's file name without ".md". */
  source: string;
  path: string;
  project: string;
  docType: string;
  updated: string;
  score: number;
  taskDate?: string;
  id?: string;
  completedOn?: string;
  category?: string;
  /** 0-based line index in the note, frontmatter included. */
  line: number;
}

export const taskTypeWeights: Record<string, number> = {
  weekly: 50,
  tracker: 45,
  plan: 35,
  journal: 15,
  reference: 5,
};

export const inProgressBonus = 25;
export const classBeforeFirstHeading = 40;
const minimumTaskTextLength = 4;

const headingPattern = /^#{1,3}\s+(.+)$/;

/** The class a heading gives the task lines below it; the first matching pattern wins. */
export function headingClass(headingText: string): number {
  if (/p0|must|critical|today|now\b/i.test(headingText)) return 90;
  if (/p1|important|in.?progress|this.?week/i.test(headingText)) return 60;
  if (/p2|later|backlog|someday/i.test(headingText)) return 10;
  return 35;
}

/** The task lines of a note, in line order, each scored by note type, heading, recency and progress. */
export function extractTasks(
  text: string,
  meta: FrontmatterMeta,
  fileName: string,
  path: string,
  now: Date = new Date(),
): NotebookTask[] {
  const { bodyStart } = splitFrontmatter(text);
  const leading = /^\s*/.exec(text.slice(bodyStart))?.[0] ?? "";
  const bodyOffset = bodyStart + leading.lastIndexOf("\n") + 1;
  const lineOffset = text.slice(0, bodyOffset).split("\n").length - 1;
  const lines = text.slice(bodyOffset).split("\n");

  const typeWeight = taskTypeWeights[meta.type] ?? 10;
  const recency = recencyBonus(meta.updated, now, 20);
  const source = fileName.replace(/\.md$/, "");
  let currentClass = classBeforeFirstHeading;
  const tasks: NotebookTask[] = [];

  lines.forEach((rawLine, index) => {
    const line = rawLine.replace(/\r$/, "");
    const heading = headingPattern.exec(line);
    if (heading) {
      currentClass = headingClass(heading[1] ?? "");
      return;
    }
    const match = taskLinePattern.exec(line);
    if (!match) return;
    const display = taskDisplayText(match[3] ?? "");
    if (Array.from(display).length < minimumTaskTextLength) return;
    const status = statusOfMarker(match[2] ?? " ");
    const task: NotebookTask = {
      text: display,
      status,
      source,
      path,
      project: meta.project,
      docType: meta.type,
      updated: meta.updated,
      score: typeWeight + currentClass + recency + (status === "in-progress" ? inProgressBonus : 0),
      line: lineOffset + index,
    };
    const taskDate = parseTaskDate(display, now);
    if (taskDate) task.taskDate = taskDate;
    const id = taskIdOf(line);
    if (id) task.id = id;
    const completedOn = status === "done" ? doneDateOf(line) : undefined;
    if (completedOn) task.completedOn = completedOn;
    const category = categoryOf(line);
    if (category) task.category = category;
    tasks.push(task);
  });
  return tasks;
}

const trailingDueLabel =
  / - (due )?(mon|monday|tue|tues|tuesday|wed|wednesday|thu|thurs|thursday|fri|friday|sat|saturday|sun|sunday) \d{1,2}\/\d{1,2}$/;

/** The normalised text without a trailing inbox due label. */
export function taskDedupeKey(task: Pick<NotebookTask, "text">): string {
  return normalizeTaskText(task.text).replace(trailingDueLabel, "");
}

/** The first task of each id and of each dedupe key; later repeats are dropped. */
export function dedupeTasks(tasks: NotebookTask[]): NotebookTask[] {
  const ids = new Set<string>();
  const keys = new Set<string>();
  return tasks.filter((task) => {
    const key = taskDedupeKey(task);
    const seen = (task.id !== undefined && ids.has(task.id)) || keys.has(key);
    if (task.id !== undefined) ids.add(task.id);
    keys.add(key);
    return !seen;
  });
}
