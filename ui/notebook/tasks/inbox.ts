// The inbox "Journal/inbox.md": where captured tasks land, and from where
// completed lines of earlier days are filed under "## Done" of their day.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { localDate, shortWeekday } from "../dates/dates";
import { appendedText, ensureParentFolder, readOrEmpty } from "../folder/notes";
import { joinPath } from "../folder/paths";
import { doneDateOf, newTaskId, taskIdOf } from "./taskLine";
import { hasOpenTwin, hasRecentDoneTwin } from "./twins";

export const inboxPath = "Journal/inbox.md";

export type CaptureResult = "added" | "already-captured" | "already-done";

/** "Wed 3/4" for a due value that begins with a year, month and day; undefined otherwise. */
export function inboxDueLabel(due: string): string | undefined {
  const match = /^(\d{4})-(\d{1,2})-(\d{1,2})/.exec(due);
  if (!match) return undefined;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(year, month - 1, day);
  if (date.getMonth() !== month - 1 || date.getDate() !== day) return undefined;
  return `${shortWeekday(date)} ${month}/${day}`;
}

/**
 * One line of task text. Line breaks collapse to blanks so that text written
 * by the model can never add lines of its own to the inbox.
 */
export function singleLineTaskText(text: string): string {
  return text.replace(/[\r\n\u2028\u2029]+/g, " ").trim();
}

export const emptyCaptureMessage = "There is no task text to capture.";

/** Adds an open task to the inbox unless it is already there, open or done within a week. */
export async function captureToInbox(
  fs: NotebookFs,
  home: string,
  text: string,
  due?: string,
  now: Date = new Date(),
): Promise<CaptureResult> {
  const taskText = singleLineTaskText(text);
  if (!taskText) throw new Error(emptyCaptureMessage);
  const label = due ? inboxDueLabel(due) : undefined;
  const lineText = label ? `${taskText} — ${label}` : taskText;
  const path = joinPath(home, inboxPath);
  await ensureParentFolder(fs, path);
  return fs.editFile(path, async (io) => {
    const existing = await readOrEmpty(fs, io, path);
    const taskLine = `- [ ] ${lineText} ^${newTaskId()}`;
    if (existing.trim() === "") {
      await io.write(
        [
          "---",
          "type: tracker",
          "project: inbox",
          `updated: ${localDate(now)}`,
          "---",
          "",
          "# Inbox",
          "",
          taskLine,
          "",
        ].join("\n"),
      );
      return "added";
    }
    if (hasOpenTwin(existing, lineText)) return "already-captured";
    if (hasRecentDoneTwin(existing, lineText, now)) return "already-done";
    await io.write(appendedText(existing, taskLine));
    return "added";
  });
}

/** Inserts the lines at the end of the heading's section, adding the section when it is missing. */
export function insertUnderHeading(text: string, heading: string, lines: string[]): string {
  const all = text.split("\n");
  const wanted = heading.toLowerCase();
  const start = all.findIndex((line) => line.trim().toLowerCase() === wanted);
  if (start < 0) return `${text.trimEnd()}\n\n${heading}\n\n${lines.join("\n")}\n`;
  let end = all.length;
  for (let index = start + 1; index < all.length; index++) {
    if (/^#{1,3}\s/.test(all[index] ?? "")) {
      end = index;
      break;
    }
  }
  let insertAt = start + 1;
  for (let index = end - 1; index > start; index--) {
    if ((all[index] ?? "").trim() !== "") {
      insertAt = index + 1;
      break;
    }
  }
  all.splice(insertAt, 0, ...lines);
  return all.join("\n");
}

const fileableDoneLine = /^\s*-\s+\[x\]\s+\S/;

function dailyNoteSkeleton(date: string): string {
  return ["---", "type: daily", `updated: ${date}`, "---", "", `# ${date}`, ""].join("\n");
}

interface FiledLine {
  text: string;
  /** What shows that the line is already in a daily note: "^" + its id, else its own text. */
  presence: string;
}

// The line as it is filed: trailing blanks gone, "- " in front, and an id. A
// line that had no id is recognised by its text, since its new id is new on
// every attempt.
function filedForm(line: string): FiledLine {
  const trimmed = line.trim().replace(/^-\s+/, "- ");
  const id = taskIdOf(trimmed);
  return id ? { text: trimmed, presence: `^${id}` } : { text: `${trimmed} ^${newTaskId()}`, presence: trimmed };
}

/**
 * Moves the inbox lines checked off before `today` (or without a stamp) under
 * "## Done" of their day's note. Each daily note is written before the inbox,
 * so a failure part-way leaves lines in both places, never in neither.
 */
export async function fileCompletedInboxTasks(fs: NotebookFs, home: string, today: string): Promise<{ moved: number }> {
  if (!home.trim()) return { moved: 0 };
  const inbox = joinPath(home, inboxPath);
  return fs.editFile(inbox, async (io) => {
    let text: string;
    try {
      text = await io.read();
    } catch {
      return { moved: 0 };
    }
    const lines = text.split("\n");
    const byDate = new Map<string, number[]>();
    lines.forEach((raw, index) => {
      const doneOn = doneDateOf(raw);
      if (!fileableDoneLine.test(raw) || (doneOn !== undefined && doneOn >= today)) return;
      const date = doneOn ?? today;
      byDate.set(date, [...(byDate.get(date) ?? []), index]);
    });
    if (byDate.size === 0) return { moved: 0 };

    const filed = new Set<number>();
    for (const [date, indices] of byDate) {
      const filedLines = indices.map((index) => filedForm(lines[index] ?? ""));
      if (await fileUnderDone(fs, home, date, filedLines)) indices.forEach((index) => filed.add(index));
    }
    if (filed.size > 0) await io.write(lines.filter((_, index) => !filed.has(index)).join("\n"));
    const moved = filed.size;
    return { moved };
  });
}

// Adds the filed lines that are not in the day's note yet; false when the note
// exists but cannot be read, since writing it from scratch would lose it.
async function fileUnderDone(fs: NotebookFs, home: string, date: string, lines: FiledLine[]): Promise<boolean> {
  const path = joinPath(home, `Journal/daily/${date}.md`);
  await ensureParentFolder(fs, path);
  try {
    await fs.editFile(path, async (io) => {
      const existing = await readOrEmpty(fs, io, path);
      const note = existing === "" ? dailyNoteSkeleton(date) : existing;
      const missing = lines.filter((line) => !note.includes(line.presence)).map((line) => line.text);
      if (missing.length > 0) await io.write(insertUnderHeading(note, "## Done", missing));
    });
    return true;
  } catch {
    return false;
  }
}
