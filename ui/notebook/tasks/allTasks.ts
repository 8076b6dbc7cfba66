// Every task of every note of the roots, without the context budget: the
// command-line tool's and the insights' view of the whole notebook.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { parseFrontmatter } from "../folder/frontmatter";
import { listNotebookFiles } from "../folder/listing";
import { usableRoots } from "../folder/paths";
import type { NotebookTask } from "./extract";
import { extractTasks } from "./extract";

export interface AllTasks {
  tasks: NotebookTask[];
  /** "<folder>: <error>" for each folder that could not be listed. */
  errors: string[];
}

/** The tasks of every readable note, notes in listing order and tasks in line order. */
export async function extractAllTasks(
  fs: NotebookFs,
  roots: readonly string[],
  now: Date = new Date(),
): Promise<AllTasks> {
  const errors: string[] = [];
  const tasks: NotebookTask[] = [];
  for (const file of await listNotebookFiles(fs, usableRoots(roots), errors)) {
    let text: string;
    try {
      text = await fs.readTextFile(file.path);
    } catch {
      continue;
    }
    tasks.push(...extractTasks(text, parseFrontmatter(text), file.name, file.path, now));
  }
  return { tasks, errors };
}
