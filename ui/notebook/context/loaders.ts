// The best-ranked notes and tasks of the notebook: what the companion, the
// panels and the daily setup look at first.
import type { NotebookFs } from "../fileAccess/fileAccess";
import type { ScoredDocument } from "../folder/documents";
import { documentScore } from "../folder/documents";
import { parseFrontmatter } from "../folder/frontmatter";
import { listNotebookFiles } from "../folder/listing";
import { usableRoots } from "../folder/paths";
import type { NotebookTask } from "../tasks/extract";
import { extractTasks } from "../tasks/extract";
import { readNoteTexts } from "./readNotes";

/** How many of the best notes the loaders and the fallback context look at. */
export const topNoteCount = 12;
/** How many tasks `loadTasks` answers. */
export const taskCount = 30;

export interface TopDocuments {
  documents: ScoredDocument[];
  /** "<folder>: <error>" for each folder that could not be listed. */
  errors: string[];
}

export interface LoadedTasks {
  tasks: NotebookTask[];
  errors: string[];
}

/** Sorted by score, highest first; equal scores keep their order. */
function byScore<T extends { score: number }>(items: T[]): T[] {
  return items.sort((a, b) => b.score - a.score);
}

/** Every readable note of the roots that scores 0 or more, best first. */
export async function rankedDocuments(
  fs: NotebookFs,
  roots: readonly string[],
  now: Date,
  errors?: string[],
): Promise<ScoredDocument[]> {
  const files = await listNotebookFiles(fs, usableRoots(roots), errors);
  const documents: ScoredDocument[] = [];
  for (const note of await readNoteTexts(fs, files)) {
    const meta = parseFrontmatter(note.content);
    const score = documentScore(meta, note.name, now);
    if (score >= 0) documents.push({ path: note.path, name: note.name, content: note.content, meta, score });
  }
  return byScore(documents);
}

/** The 12 best-ranked notes of the roots, with the folders that could not be listed. */
export async function loadTopDocuments(
  fs: NotebookFs,
  roots: readonly string[],
  now: Date = new Date(),
): Promise<TopDocuments> {
  const errors: string[] = [];
  const documents = (await rankedDocuments(fs, roots, now, errors)).slice(0, topNoteCount);
  return { documents, errors };
}

/**
 * The 30 best tasks of the 12 best notes. Each of those notes is read a second
 * time, so a task reflects the note as it is now rather than at ranking time.
 */
export async function loadTasks(
  fs: NotebookFs,
  roots: readonly string[],
  options: { includeDone?: boolean } = {},
  now: Date = new Date(),
): Promise<LoadedTasks> {
  const errors: string[] = [];
  const top = (await rankedDocuments(fs, roots, now, errors)).slice(0, topNoteCount);
  const tasks: NotebookTask[] = [];
  for (const note of await readNoteTexts(fs, top)) {
    tasks.push(...extractTasks(note.content, parseFrontmatter(note.content), note.name, note.path, now));
  }
  const kept = options.includeDone ? tasks : openTasks(tasks);
  return { tasks: byScore(kept).slice(0, taskCount), errors };
}

/** The tasks that are not done. */
export function openTasks(tasks: readonly NotebookTask[]): NotebookTask[] {
  return tasks.filter((task) => task.status !== "done");
}
