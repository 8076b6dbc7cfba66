// The notebook text a chat turn sends when the relevance index has none: the
// best-ranked notes, each cut to a budget, until the whole budget is spent.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { stripFrontmatter } from "../folder/frontmatter";
import { rankedDocuments, topNoteCount } from "./loaders";

export interface ContextFile {
  slug: string;
  /** Characters of the note's block. */
  chars: number;
  type: string;
  project: string;
  updated: string;
}

export interface NotebookContext {
  text: string;
  files: ContextFile[];
}

/** What joins the parts of a turn's notebook context. */
export const contextSeparator = "\n\n---\n\n";
export const contextCharsPerNote = 3_000;
export const contextCharsInAll = 24_000;

export function emptyNotebookContext(): NotebookContext {
  return { text: "", files: [] };
}

/** Joins blocks that were kept under the budget into one context. */
export function joinContextBlocks(blocks: { block: string; file: ContextFile }[]): NotebookContext {
  return { text: blocks.map((entry) => entry.block).join(contextSeparator), files: blocks.map((entry) => entry.file) };
}

/** The fallback context: the 12 best notes, 3,000 characters of each, 24,000 in all. */
export async function buildNotebookContext(
  fs: NotebookFs,
  roots: readonly string[],
  now: Date = new Date(),
): Promise<NotebookContext> {
  const kept: { block: string; file: ContextFile }[] = [];
  let gathered = 0;
  for (const document of (await rankedDocuments(fs, roots, now)).slice(0, topNoteCount)) {
    const { type, project, updated } = document.meta;
    const slug = document.name.replace(/\.md$/, "");
    const body = stripFrontmatter(document.content).slice(0, contextCharsPerNote);
    const details = type ? ` [${type}${project ? ` · ${project}` : ""}${updated ? ` · ${updated}` : ""}]` : "";
    const block = `## ${slug}${details}\n\n${body}`;
    // A block that does not fit ends the context, so the best notes are never
    // passed over for smaller ones further down.
    if (gathered + block.length > contextCharsInAll) break;
    kept.push({ block, file: { slug, chars: block.length, type, project, updated } });
    gathered += block.length;
  }
  return joinContextBlocks(kept);
}
