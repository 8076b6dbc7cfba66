// Stamping block ids onto open task lines that have none, so every task can be
// named for certain by later edits.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { listMarkdownFiles } from "../folder/listing";
import { trimTrailingSlash } from "../folder/paths";
import { editKeepingLineEnd, newTaskId, taskIdOf } from "./taskLine";

const stampableLine = /^\s*-\s+\[[ ~]\]\s+\S/;

/** Stamps at most `max` lines of the home's notes and answers how many it stamped. */
export async function backfillTaskIds(fs: NotebookFs, home: string, max = 200): Promise<number> {
  if (!home.trim()) return 0;
  let stamped = 0;
  for (const file of await listMarkdownFiles(fs, trimTrailingSlash(home))) {
    if (stamped >= max) break;
    try {
      stamped += await fs.editFile(file.path, async (io) => {
        const lines = (await io.read()).split("\n");
        let count = 0;
        lines.forEach((raw, index) => {
          if (stamped + count >= max) return;
          const line = raw.replace(/\r$/, "");
          if (!stampableLine.test(line) || taskIdOf(line)) return;
          lines[index] = editKeepingLineEnd(raw, (content) => `${content.trimEnd()} ^${newTaskId()}`);
          count++;
        });
        if (count > 0) await io.write(lines.join("\n"));
        return count;
      });
    } catch {
      // A note that cannot be read or written is skipped.
    }
  }
  return stamped;
}
