// Reopening a checked-off task line. An id names one line for certain, so it is
// looked for before any text, in one note and across the notebook.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { listNotebookFiles } from "../folder/listing";
import { fileNameOf, usableRoots } from "../folder/paths";
import { doneTaskLinePattern, editKeepingLineEnd, reopenTaskLine, taskIdOf } from "./taskLine";
import { taskMatchKey } from "./taskText";

type ReopenMatch = "id" | "text";

function findDoneLine(lines: string[], taskText: string, taskId: string | undefined, by: ReopenMatch): number {
  const wanted = taskMatchKey(taskText);
  return lines.findIndex((raw) => {
    const line = raw.replace(/\r$/, "");
    const match = doneTaskLinePattern.exec(line);
    if (!match) return false;
    return by === "id" ? taskId !== undefined && taskIdOf(line) === taskId : taskMatchKey(match[2] ?? "") === wanted;
  });
}

/** The note with the named done line reopened, or undefined when none matches. */
export function reopenTaskInText(
  text: string,
  taskText: string,
  taskId?: string,
  reach: readonly ReopenMatch[] = ["id", "text"],
): string | undefined {
  const lines = text.split("\n");
  for (const by of reach) {
    const index = findDoneLine(lines, taskText, taskId, by);
    if (index < 0) continue;
    lines[index] = editKeepingLineEnd(lines[index] ?? "", reopenTaskLine);
    return lines.join("\n");
  }
  return undefined;
}

/** Reopens the done line in one note; fails when the note holds none that matches. */
export async function reopenTaskInFile(fs: NotebookFs, path: string, taskText: string, taskId?: string): Promise<void> {
  await fs.editFile(path, async (io) => {
    const changed = reopenTaskInText(await io.read(), taskText, taskId);
    if (changed === undefined) throw new Error(`Completed task not found in ${fileNameOf(path)}: "${taskText}"`);
    await io.write(changed);
  });
}

/** Reopens the first matching done line of the notebook (by id anywhere first) and answers its note's path. */
export async function reopenTaskAnywhere(
  fs: NotebookFs,
  roots: readonly string[],
  taskText: string,
  taskId?: string,
): Promise<string> {
  const files = await listNotebookFiles(fs, usableRoots(roots));
  for (const by of taskId ? (["id", "text"] as const) : (["text"] as const)) {
    for (const file of files) {
      try {
        const changed = await fs.editFile(file.path, async (io) => {
          const result = reopenTaskInText(await io.read(), taskText, taskId, [by]);
          if (result !== undefined) await io.write(result);
          return result !== undefined;
        });
        if (changed) return file.path;
      } catch {
        // A note that cannot be read or written is skipped.
      }
    }
  }
  throw new Error(`no completed task matching "${taskText}" anywhere in the notebook`);
}
