// Writing today's plan file. The file may already hold a "## Done" section
// that filing the inbox wrote into it; a new plan keeps those lines below its
// own sections, so no completed task is lost when the plan is made again.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { ensureParentFolder, readOrEmpty } from "../folder/notes";
import { assertSafeRelativePath, joinPath } from "../folder/paths";
import type { DailyPlanSource } from "../plan/dailyPlan";
import { dailyPlanPath, renderDailyPlan } from "../plan/dailyPlan";
import { insertUnderHeading } from "../tasks/inbox";

const doneHeading = "## Done";
const sectionHeading = /^#{1,3}\s/;

/** The non-blank lines of every "## Done" section of a note, in order. */
export function doneSectionLines(text: string): string[] {
  const lines: string[] = [];
  let inDone = false;
  for (const raw of text.split("\n")) {
    const line = raw.replace(/\r$/, "");
    if (line.trim().toLowerCase() === doneHeading.toLowerCase()) inDone = true;
    else if (sectionHeading.test(line)) inDone = false;
    else if (inDone && line.trim() !== "") lines.push(line);
  }
  return lines;
}

/** The new plan text with the "## Done" lines of the file it replaces. */
export function planTextKeepingDone(planText: string, existingText: string): string {
  const done = doneSectionLines(existingText);
  return done.length > 0 ? insertUnderHeading(planText, doneHeading, done) : planText;
}

/** Writes the plan of the logical day `day` into the home; answers the root-relative path and the text written. */
export async function writeDailyPlan(
  fs: NotebookFs,
  home: string,
  plan: DailyPlanSource,
  day: string,
): Promise<{ path: string; text: string }> {
  const relative = dailyPlanPath(day);
  assertSafeRelativePath(relative);
  const path = joinPath(home, relative);
  await ensureParentFolder(fs, path);
  return fs.editFile(path, async (io) => {
    // A file that exists but cannot be read fails the write rather than lose its lines.
    const text = planTextKeepingDone(renderDailyPlan(plan, day), await readOrEmpty(fs, io, path));
    await io.write(text);
    return { path: relative, text };
  });
}
