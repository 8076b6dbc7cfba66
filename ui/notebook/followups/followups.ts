// Follow-ups: recurring check-ins that never complete. Each note carries a
// cadence and the day of the last check-in; it falls due when the cadence has
// passed and is re-anchored to the day the user checks in.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { addDays, isCalendarDate, localDate, parseLocalDate } from "../dates/dates";
import { splitFrontmatter, splitKeyLine } from "../folder/frontmatter";
import { listMarkdownFiles } from "../folder/listing";
import { assertSafeRelativePath, fileNameOf, joinPath, usableRoots } from "../folder/paths";

export interface Followup {
  path: string;
  name: string;
  relativePath: string;
  title: string;
  cadence: string;
  cadenceDays: number;
  lastChecked: string;
  dueOn: string;
}

export const maxDueFollowups = 2;

/** Days of a cadence: weekly, monthly, or N d / w / m; undefined for anything else. */
export function parseCadence(value: string): number | undefined {
  const cadence = value.trim().toLowerCase();
  if (cadence === "weekly") return 7;
  if (cadence === "monthly") return 30;
  const match = /^(\d+)\s*([dwm])$/.exec(cadence);
  if (!match) return undefined;
  const count = Number(match[1]);
  if (count < 1) return undefined;
  return count * ({ d: 1, w: 7, m: 30 } as const)[match[2] as "d" | "w" | "m"];
}

/** A follow-up's own reading of its block: keys and the type matched case-insensitively. */
function followupMeta(text: string): { type: string; cadence: string; lastChecked: string } {
  const meta = { type: "", cadence: "", lastChecked: "" };
  for (const line of splitFrontmatter(text).blockLines ?? []) {
    const pair = splitKeyLine(line);
    if (!pair) continue;
    const key = pair.key.toLowerCase();
    if (key === "type") meta.type = pair.value.toLowerCase();
    if (key === "cadence") meta.cadence = pair.value;
    if (key === "last-checked") meta.lastChecked = pair.value;
  }
  return meta;
}

function followupTitle(text: string, name: string): string {
  const body = text.slice(splitFrontmatter(text).bodyStart);
  const heading = /^#\s+(.+)$/m.exec(body.replace(/\r/g, ""));
  if (heading) return (heading[1] ?? "").trim();
  const fromName = name
    .replace(/\.md$/, "")
    .replace(/^followup-/, "")
    .replace(/[-_]/g, " ")
    .trim();
  return fromName || name;
}

/** The follow-up of a note, or undefined for a note that is not a well-formed follow-up. */
export function parseFollowup(text: string, relativePath: string, path: string = relativePath): Followup | undefined {
  const meta = followupMeta(text);
  const cadenceDays = parseCadence(meta.cadence);
  if (meta.type !== "followup" || cadenceDays === undefined || !isCalendarDate(meta.lastChecked)) return undefined;
  const lastChecked = parseLocalDate(meta.lastChecked);
  if (!lastChecked) return undefined;
  const name = fileNameOf(path);
  return {
    path,
    name,
    relativePath,
    title: followupTitle(text, name),
    cadence: meta.cadence.trim(),
    cadenceDays,
    lastChecked: meta.lastChecked,
    dueOn: localDate(addDays(lastChecked, cadenceDays)),
  };
}

/** Every follow-up of the roots, in listing order. */
export async function loadFollowups(fs: NotebookFs, roots: readonly string[]): Promise<Followup[]> {
  const followups: Followup[] = [];
  for (const root of usableRoots(roots)) {
    for (const file of await listMarkdownFiles(fs, root)) {
      let text: string;
      try {
        text = await fs.readTextFile(file.path);
      } catch {
        continue;
      }
      const followup = parseFollowup(text, file.path.slice(root.length + 1), file.path);
      if (followup) followups.push(followup);
    }
  }
  return followups;
}

/** The follow-ups due today or earlier, earliest due first (then by path), at most `max`. */
export function dueFollowups(followups: Followup[], now: Date = new Date(), max = maxDueFollowups): Followup[] {
  const today = localDate(now);
  return followups
    .filter((followup) => today >= followup.dueOn)
    .sort((a, b) =>
      a.dueOn !== b.dueOn
        ? a.dueOn < b.dueOn
          ? -1
          : 1
        : a.relativePath < b.relativePath
          ? -1
          : a.relativePath > b.relativePath
            ? 1
            : 0,
    )
    .slice(0, max);
}

/** The note with its first "last-checked:" line of the opening block set to `today`, or undefined. */
export function withCheckIn(text: string, today: string): string | undefined {
  const { blockLines } = splitFrontmatter(text);
  if (!blockLines) return undefined;
  const lines = text.split("\n");
  // The block's lines follow the opening "---" line.
  for (let index = 1; index <= blockLines.length; index++) {
    const raw = lines[index] ?? "";
    const key = /^(\s*last-checked\s*:)/i.exec(raw);
    if (!key) continue;
    lines[index] = `${key[1]} ${today}${raw.endsWith("\r") ? "\r" : ""}`;
    return lines.join("\n");
  }
  return undefined;
}

/** Records a check-in today in the follow-up note found first among the roots; answers its path. */
export async function checkInFollowup(
  fs: NotebookFs,
  roots: readonly string[],
  relativePath: string,
  now: Date = new Date(),
): Promise<string> {
  const relative = relativePath.replace(/^\/+/, "");
  assertSafeRelativePath(relative);
  const today = localDate(now);
  for (const root of usableRoots(roots)) {
    const path = joinPath(root, relative);
    const outcome = await fs.editFile(path, async (io) => {
      let text: string;
      try {
        text = await io.read();
      } catch {
        return "unreadable" as const;
      }
      const changed = withCheckIn(text, today);
      if (changed === undefined) throw new Error(`No 'last-checked:' field in ${relative} — is it a follow-up note?`);
      if (changed !== text) await io.write(changed);
      return "checked" as const;
    });
    if (outcome === "checked") return path;
  }
  throw new Error(`Follow-up not found: ${relative}`);
}
