// One focus entry of the daily plan: the task text, " — ", then the fields
// joined by " · ": bucket label, "~<minutes>m", project, flags and "^<id>".
//   Call the bank — Quick win · ~15m · home · due-today · ^t-a1b2c3

export type FocusBucket = "quick-win" | "focus-block" | "admin";
export type FocusFlag = "overdue" | "due-today" | "blocked" | "stale";

export interface FocusItem {
  text: string;
  bucket: FocusBucket;
  minutes: number;
  project: string;
  flags: FocusFlag[];
  id?: string;
}

export const focusBuckets: { key: FocusBucket; label: string }[] = [
  { key: "quick-win", label: "Quick win" },
  { key: "focus-block", label: "Focus block" },
  { key: "admin", label: "Admin" },
];

export const focusFlags: FocusFlag[] = ["overdue", "due-today", "blocked", "stale"];

export const focusSeparator = " — ";
export const fieldSeparator = " · ";

export function bucketLabel(bucket: FocusBucket): string {
  return focusBuckets.find((entry) => entry.key === bucket)?.label ?? bucket;
}

/** The bucket whose label this is, compared case-insensitively. */
export function bucketOfLabel(label: string): FocusBucket | undefined {
  return focusBuckets.find((entry) => entry.label.toLowerCase() === label.toLowerCase())?.key;
}

/**
 * The fields after the last " — ". A field separator at the very end counts
 * too: a plan line whose last field (an empty project) is empty ends in " ·"
 * once its trailing blank is trimmed, and must still read back.
 */
function splitFields(fieldText: string): string[] {
  return fieldText.split(/\s·\s|\s·$/).map((field) => field.trim());
}

/** The focus item of an entry, or undefined when it lacks the bucket and minutes fields. */
export function parseFocusLine(entry: string): FocusItem | undefined {
  const split = entry.lastIndexOf(focusSeparator);
  if (split < 0) return undefined;
  const fields = splitFields(entry.slice(split + focusSeparator.length));
  const bucket = bucketOfLabel(fields[0] ?? "");
  const minutes = /^~(\d+)m$/.exec(fields[1] ?? "");
  if (!bucket || !minutes) return undefined;
  const item: FocusItem = {
    text: entry.slice(0, split).trim(),
    bucket,
    minutes: Number(minutes[1]),
    project: fields[2] ?? "",
    flags: fields.slice(3).filter((field): field is FocusFlag => (focusFlags as string[]).includes(field)),
  };
  const id = fields.find((field) => /^\^t-[a-z0-9]{6}$/.test(field));
  if (id) item.id = id.slice(1);
  return item;
}

/** The parsed item, or the whole entry as a 30-minute focus block. */
export function focusItemFromLine(entry: string): FocusItem {
  const trimmed = entry.trim();
  return parseFocusLine(trimmed) ?? { text: trimmed, bucket: "focus-block", minutes: 30, project: "", flags: [] };
}

/** The task text of a focus entry, or the trimmed entry when it is none. */
export function focusLineText(entry: string): string {
  return parseFocusLine(entry.trim())?.text ?? entry.trim();
}

/** The fields of an item as the plan file writes them. */
export function focusFields(item: Omit<FocusItem, "text">): string {
  const fields = [bucketLabel(item.bucket), `~${item.minutes}m`, item.project, ...item.flags];
  if (item.id) fields.push(`^${item.id}`);
  return fields.join(fieldSeparator);
}
