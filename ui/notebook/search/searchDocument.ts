// What the search overlay looks through: one document per note of the home,
// with the texts a query can hit (title, headings, lines) and its open tasks.
import type { JournalEntry } from "../folder/documents";
import { documentKind, journalEntry } from "../folder/documents";
import { parseFrontmatter, stripFrontmatter } from "../folder/frontmatter";
import { fileNameOf, relativeTo } from "../folder/paths";
import type { NotebookTask } from "../tasks/extract";
import { extractTasks } from "../tasks/extract";

export type SearchSurface = "journal" | "tasks" | "mind" | "today" | "week";

export const surfaceLabels: Record<SearchSurface, string> = {
  journal: "Journal",
  tasks: "Tasks",
  mind: "Mind",
  today: "Today",
  week: "Week",
};

export interface SearchDocument {
  path: string;
  title: string;
  /** The folder relative to the home, empty at the top. */
  folder: string;
  updated: string;
  surface: SearchSurface;
  /** The title, the file name without ".md" and every tag, joined by blanks. */
  titleText: string;
  headings: string[];
  /** The body's lines, trimmed, blank lines dropped. */
  lines: string[];
  /** The open and in-progress tasks. */
  tasks: NotebookTask[];
  note?: JournalEntry;
}

const headingLine = /^\s*#{1,6}\s/;

/** The search document of a note; undefined for the application notes. */
export function searchDocument(
  path: string,
  relativePath: string,
  text: string,
  now: Date = new Date(),
): SearchDocument | undefined {
  const kind = documentKind(relativePath, text);
  if (kind === "app") return undefined;
  const fileName = fileNameOf(path);
  const stem = fileName.replace(/\.md$/, "");
  const meta = parseFrontmatter(text);
  const note = kind === "journal" ? journalEntry(path, relativePath, text) : undefined;
  const stripped = stripFrontmatter(text);
  const title = note?.title ?? stem;
  const slash = relativePath.lastIndexOf("/");
  const document: SearchDocument = {
    path,
    title,
    folder: slash < 0 ? "" : relativePath.slice(0, slash),
    updated: meta.updated,
    surface: kind,
    titleText: [title, stem, ...meta.tags].join(" "),
    headings: stripped
      .split("\n")
      .filter((line) => headingLine.test(line))
      .map((line) => line.trim()),
    lines: (note?.body ?? stripped)
      .split("\n")
      .map((line) => line.trim())
      .filter((line) => line !== ""),
    tasks: extractTasks(text, meta, fileName, path, now).filter((task) => task.status !== "done"),
  };
  if (note) document.note = note;
  return document;
}

/** The documents of the notes that lie below the root. */
export function searchDocuments(
  root: string,
  notes: readonly { path: string; content: string }[],
  now: Date = new Date(),
): SearchDocument[] {
  const documents: SearchDocument[] = [];
  for (const note of notes) {
    const relative = relativeTo(root, note.path);
    if (relative === undefined) continue;
    const document = searchDocument(note.path, relative, note.content, now);
    if (document) documents.push(document);
  }
  return documents;
}
