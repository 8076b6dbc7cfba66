// Ranking and sorting of notes: the document score that orders notes for
// context and tasks, and the document kinds of the notebook workspace.
import { instantOf, logicalDay, msPerDay } from "../dates/dates";
import type { FrontmatterMeta } from "./frontmatter";
import { parseFrontmatter, stripFrontmatter } from "./frontmatter";
import { fileNameOf } from "./paths";

export interface ScoredDocument {
  path: string;
  name: string;
  content: string;
  meta: FrontmatterMeta;
  score: number;
}

export interface JournalEntry {
  path: string;
  title: string;
  folder: string;
  updated: string;
  body: string;
}

export type DocumentKind = "app" | "mind" | "today" | "week" | "journal" | "tasks";

export const appNoteNames = ["orvel-projects.md", "orvel-habits.md"];
export const systemFolders = ["Profile", "Memory", "Skills", "Rituals", "Sources", "Hats"];
export const documentKindByType: Record<string, DocumentKind> = { daily: "today", weekly: "week", hat: "mind" };

const baseScoreByType: Record<string, number> = {
  weekly: 100,
  plan: 80,
  tracker: 70,
  journal: 60,
  reference: 40,
};

/**
 * Days since the instant `updated` names, negative for the future; NaN when the
 * value names no date, which then earns no recency bonus.
 */
export function daysSinceUpdated(updated: string, now: Date): number {
  return (now.getTime() - instantOf(updated)) / msPerDay;
}

/** The recency bonus max(0, cap − ⌊days⌋); 0 without a readable `updated`. */
export function recencyBonus(updated: string, now: Date, cap: number): number {
  if (!updated) return 0;
  const days = daysSinceUpdated(updated, now);
  return Number.isNaN(days) ? 0 : Math.max(0, cap - Math.floor(days));
}

/** The rank of a note; below 0 means the note is left out of ranked views. */
export function documentScore(meta: FrontmatterMeta, fileName: string, now: Date = new Date()): number {
  if (meta.status === "archived" || fileName.endsWith("-Print.md")) return -1;
  if (meta.type === "daily") return fileName.replace(/\.md$/, "") === logicalDay(now) ? 150 : 8;
  return (baseScoreByType[meta.type] ?? 20) + recencyBonus(meta.updated, now, 30);
}

const headingLine = /^\s*#{1,6}\s/;
const taskMarkerLine = /^\s*[-*]\s*\[[ xX~>/-]\]/;

/** Whether some line is neither blank, a heading nor a task-marker line. */
export function hasProse(body: string): boolean {
  return body.split("\n").some((line) => line.trim() !== "" && !headingLine.test(line) && !taskMarkerLine.test(line));
}

/** The workspace kind of a note from its root-relative path and its text. */
export function documentKind(relativePath: string, text: string): DocumentKind {
  const segments = relativePath.split("/");
  if (appNoteNames.includes(fileNameOf(relativePath))) return "app";
  if (segments.length > 1 && systemFolders.includes(segments[0] ?? "")) return "mind";
  const byType = documentKindByType[parseFrontmatter(text).type];
  if (byType) return byType;
  return hasProse(stripFrontmatter(text)) ? "journal" : "tasks";
}

/** Title and body of a note: its first heading when it opens with one, else the file name. */
export function noteTitleAndBody(strippedText: string, fileName: string): { title: string; body: string } {
  const lines = strippedText.split("\n");
  const first = lines.findIndex((line) => line.trim() !== "");
  const heading = first < 0 ? undefined : /^\s*#{1,6}\s(.*)$/.exec(lines[first] ?? "");
  if (heading)
    return {
      title: (heading[1] ?? "").trim(),
      body: lines
        .slice(first + 1)
        .join("\n")
        .trim(),
    };
  return { title: fileName.replace(/\.md$/, ""), body: strippedText };
}

/** The journal entry of a note of kind "journal"; undefined for every other kind. */
export function journalEntry(path: string, relativePath: string, text: string): JournalEntry | undefined {
  if (documentKind(relativePath, text) !== "journal") return undefined;
  const { title, body } = noteTitleAndBody(stripFrontmatter(text), fileNameOf(path));
  const slash = relativePath.lastIndexOf("/");
  return {
    path,
    title,
    folder: slash < 0 ? "" : relativePath.slice(0, slash),
    updated: parseFrontmatter(text).updated,
    body,
  };
}

/** Newest `updated` first (text order, absent as empty), then title ascending. */
export function sortJournalEntries(entries: JournalEntry[]): JournalEntry[] {
  return [...entries].sort((a, b) => {
    if (a.updated !== b.updated) return a.updated < b.updated ? 1 : -1;
    return a.title < b.title ? -1 : a.title > b.title ? 1 : 0;
  });
}

/** The journal entries of the notes that lie below the root. */
export function journalEntries(root: string, notes: { path: string; content: string }[]): JournalEntry[] {
  const prefix = `${root.replace(/\/+$/, "")}/`;
  const entries: JournalEntry[] = [];
  for (const note of notes) {
    if (!note.path.startsWith(prefix)) continue;
    const entry = journalEntry(note.path, note.path.slice(prefix.length), note.content);
    if (entry) entries.push(entry);
  }
  return sortJournalEntries(entries);
}
