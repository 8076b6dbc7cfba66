// The markdown task line: "- [ ] text", with an optional category tag, done
// stamp and block id after the text, in that order.
//   - [x] Call the bank #cat/money ✅ 2026-03-04 ^t-a1b2c3

export type TaskStatus = "open" | "in-progress" | "done";

/** Any task line: marker blank (or other white space), "~", "x" or "X". */
export const taskLinePattern = /^(\s*)-\s+\[(\s|~|x|X)\]\s+(.+)$/;
/** Open or in-progress lines as the edits look for them (the marker is a blank). */
export const openTaskLinePattern = /^\s*-\s+\[( |~)\]\s+(.+)$/;
/** Done lines (marker "x" or "X"). */
export const doneTaskLinePattern = /^\s*-\s+\[(x|X)\]\s+(.+)$/;

const blockIdAtEnd = /\s*\^([A-Za-z0-9][A-Za-z0-9-]*)\s*$/;
const doneStamp = /\s✅\s(\d{4}-\d{2}-\d{2})/;
const doneStampWithSpace = /\s+✅\s\d{4}-\d{2}-\d{2}/;
const categoryTag = /#cat\/([A-Za-z0-9_-]+)/;

const idAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";

/** "t-" and six characters, each one random byte modulo 36. */
export function newTaskId(): string {
  const bytes = new Uint8Array(6);
  globalThis.crypto.getRandomValues(bytes);
  return `t-${Array.from(bytes, (byte) => idAlphabet[byte % 36]).join("")}`;
}

/** The block id at the very end of the line, if any. */
export function taskIdOf(line: string): string | undefined {
  return blockIdAtEnd.exec(line)?.[1];
}

/** The date of the first "✅" stamp of the line, if any. */
export function doneDateOf(line: string): string | undefined {
  return doneStamp.exec(line)?.[1];
}

/** The slug of the first "#cat/" tag anywhere in the line. */
export function categoryOf(line: string): string | undefined {
  return categoryTag.exec(line)?.[1];
}

/** The line without its block id and the white space around it. */
export function withoutBlockId(line: string): string {
  return line.replace(blockIdAtEnd, "");
}

export function statusOfMarker(marker: string): TaskStatus {
  if (marker === "~") return "in-progress";
  if (marker === "x" || marker === "X") return "done";
  return "open";
}

/**
 * Checks the line off: the first "- [ ]" or "- [~]" becomes "- [x]", then the
 * done stamp of `date` and the line's own id (or a new one) follow the text.
 */
export function completeTaskLine(line: string, date: string, newId: () => string = newTaskId): string {
  const id = taskIdOf(line) ?? newId();
  const body = withoutBlockId(line)
    .trimEnd()
    .replace(/- \[[ ~]\]/, "- [x]");
  return `${body} ✅ ${date} ^${id}`;
}

/** Opens the line again: the marker becomes blank and the first done stamp goes. */
export function reopenTaskLine(line: string): string {
  return line
    .replace(/- \[[xX]\]/, "- [ ]")
    .replace(doneStampWithSpace, "")
    .replace(/\s+\^/, " ^")
    .trimEnd();
}

/**
 * Runs an edit over one line of a note while keeping its line end: a line of a
 * CR LF note gets its carriage return back after the edit.
 */
export function editKeepingLineEnd(line: string, edit: (content: string) => string): string {
  if (!line.endsWith("\r")) return edit(line);
  return `${edit(line.slice(0, -1))}\r`;
}
