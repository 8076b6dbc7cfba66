// Completing a task line: by id, by exact text, by a unique fuzzy match, or by
// the text of a daily-plan focus line.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { listNotebookFiles } from "../folder/listing";
import { assertSafeRelativePath, fileNameOf, joinPath, usableRoots } from "../folder/paths";
import { localDate } from "../dates/dates";
import { focusLineText, parseFocusLine } from "../plan/focusLine";
import { completeTaskLine, editKeepingLineEnd, openTaskLinePattern, taskIdOf } from "./taskLine";
import { normalizeTaskText, taskMatchKey } from "./taskText";
import { hasRecentDoneTwin } from "./twins";

export const alreadyCheckedOffMessage = "task is already checked off";

/** How far a search may go: ids only, ids and exact texts, or also a unique fuzzy match. */
export type MatchReach = "id" | "exact" | "fuzzy";

const openMarker = /- \[[ ~]\]/;

function lineText(raw: string): string {
  return raw.replace(/\r$/, "");
}

function findById(lines: string[], taskId: string): number {
  return lines.findIndex((raw) => openMarker.test(raw) && taskIdOf(lineText(raw)) === taskId);
}

function findExact(lines: string[], wanted: string): number {
  return lines.findIndex((raw) => {
    const match = openTaskLinePattern.exec(lineText(raw));
    return match !== null && taskMatchKey(match[2] ?? "") === wanted;
  });
}

function findFuzzy(lines: string[], wanted: string): number {
  const candidates: number[] = [];
  lines.forEach((raw, index) => {
    const line = lineText(raw);
    const marker = openMarker.exec(line);
    if (!marker) return;
    const display = taskMatchKey(line.slice(marker.index + marker[0].length));
    const matches =
      normalizeTaskText(line).includes(wanted) ||
      (display !== "" && (display.startsWith(wanted) || wanted.startsWith(display)));
    if (matches) candidates.push(index);
  });
  return candidates.length === 1 ? (candidates[0] ?? -1) : -1;
}

/** The index of the open line that a wanted text names at the given reach, or -1. */
function matchOpenTaskByText(lines: string[], taskText: string, reach: MatchReach): number {
  const wanted = normalizeTaskText(taskText);
  if (reach === "id" || wanted === "") return -1;
  const exact = findExact(lines, wanted);
  if (exact >= 0 || reach === "exact") return exact;
  return findFuzzy(lines, wanted);
}

function findLineToComplete(lines: string[], taskText: string, taskId: string | undefined, reach: MatchReach): number {
  if (taskId) {
    const byId = findById(lines, taskId);
    if (byId >= 0) return byId;
  }
  const byText = matchOpenTaskByText(lines, taskText, reach);
  if (byText >= 0) return byText;
  if (!parseFocusLine(taskText.trim())) return -1;
  const focusText = focusLineText(taskText);
  return focusText === taskText.trim() ? -1 : matchOpenTaskByText(lines, focusText, reach);
}

/** The note with the named open task checked off, or undefined when no line matches. */
export function markTaskDoneInText(
  text: string,
  taskText: string,
  taskId?: string,
  options: { date?: string; reach?: MatchReach } = {},
): string | undefined {
  const lines = text.split("\n");
  const index = findLineToComplete(lines, taskText, taskId, options.reach ?? "fuzzy");
  if (index < 0) return undefined;
  const date = options.date ?? localDate();
  lines[index] = editKeepingLineEnd(lines[index] ?? "", (line) => completeTaskLine(line, date));
  return lines.join("\n");
}

/** Checks the task off in one note; fails when the note holds no matching open line. */
export async function markTaskDoneInFile(
  fs: NotebookFs,
  path: string,
  taskText: string,
  taskId?: string,
  now: Date = new Date(),
): Promise<void> {
  await fs.editFile(path, async (io) => {
    const changed = markTaskDoneInText(await io.read(), taskText, taskId, { date: localDate(now) });
    if (changed === undefined) throw new Error(`Task not found in ${fileNameOf(path)}: "${taskText}"`);
    await io.write(changed);
  });
}

/** Checks the task off in the note at a root-relative path. */
export async function markTaskDoneAt(
  fs: NotebookFs,
  root: string,
  relativePath: string,
  taskText: string,
  taskId?: string,
  now: Date = new Date(),
): Promise<void> {
  assertSafeRelativePath(relativePath);
  await markTaskDoneInFile(fs, joinPath(root, relativePath), taskText, taskId, now);
}

export function noOpenTaskMessage(taskText: string): string {
  return `no open task matching "${taskText}" anywhere in the notebook`;
}

/**
 * Checks the task off in the first note of the roots that names it and answers
 * that note's path. Every note is searched by id first, then by exact text, and
 * only then is a fuzzy match accepted, so a loose match in an early note never
 * wins over the real line in a later one.
 */
export async function markTaskDoneAnywhere(
  fs: NotebookFs,
  roots: readonly string[],
  taskText: string,
  taskId?: string,
  now: Date = new Date(),
): Promise<string> {
  const notes: { path: string; text: string }[] = [];
  for (const file of await listNotebookFiles(fs, usableRoots(roots))) {
    try {
      notes.push({ path: file.path, text: await fs.readTextFile(file.path) });
    } catch {
      // A note that cannot be read is skipped.
    }
  }
  const date = localDate(now);
  for (const reach of ["id", "exact", "fuzzy"] as const) {
    if (reach === "id" && !taskId) continue;
    for (const note of notes) {
      if (markTaskDoneInText(note.text, taskText, taskId, { date, reach }) === undefined) continue;
      const written = await writeCompletion(fs, note.path, taskText, taskId, date, reach);
      if (written) return note.path;
    }
  }
  if (notes.some((note) => hasRecentDoneTwin(note.text, taskText, now))) throw new Error(alreadyCheckedOffMessage);
  throw new Error(noOpenTaskMessage(taskText));
}

// Applies the completion to the note as it is now, under the note's write lock;
// false when the note changed so that it no longer matches or cannot be written.
async function writeCompletion(
  fs: NotebookFs,
  path: string,
  taskText: string,
  taskId: string | undefined,
  date: string,
  reach: MatchReach,
): Promise<boolean> {
  try {
    return await fs.editFile(path, async (io) => {
      const changed = markTaskDoneInText(await io.read(), taskText, taskId, { date, reach });
      if (changed === undefined) return false;
      await io.write(changed);
      return true;
    });
  } catch {
    return false;
  }
}
