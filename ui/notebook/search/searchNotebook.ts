// The notebook search: every typed word must occur; a note ranks by where the
// words occur (its title, a heading, or only its body), and shows up to three
// lines with the words marked.
import type { NotebookTask } from "../tasks/extract";
import type { SearchDocument } from "./searchDocument";

export const titleRank = 3;
export const headingRank = 2;
export const bodyRank = 1;
export const minimumQueryLength = 2;
export const snippetsPerResult = 3;
export const snippetWindow = 180;
export const snippetLead = 45;
export const searchResultLimit = 40;
/** The pause after the last keystroke before the overlay searches. */
export const searchDebounceMs = 120;

export interface HighlightRange {
  start: number;
  end: number;
}

export interface SearchSnippet {
  text: string;
  ranges: HighlightRange[];
}

export interface SearchResult {
  doc: SearchDocument;
  rank: number;
  snippets: SearchSnippet[];
  /** The note's first task that holds every term. */
  task?: NotebookTask;
}

/** The lower-cased words of a query; none for a query shorter than two characters. */
export function searchTerms(query: string): string[] {
  const trimmed = query.trim();
  if (trimmed.length < minimumQueryLength) return [];
  return trimmed.toLowerCase().split(/\s+/);
}

const holdsAll = (text: string, terms: readonly string[]) => {
  const lower = text.toLowerCase();
  return terms.every((term) => lower.includes(term));
};
const holdsAllLower = (lower: string, terms: readonly string[]) => terms.every((term) => lower.includes(term));

// The lower-cased texts of a document, made on its first search and kept as
// long as the document is, so that each keystroke only compares.
interface LowerTexts {
  title: string;
  headings: string[];
  body: string;
}
const lowerTexts = new WeakMap<SearchDocument, LowerTexts>();

function lowerTextsOf(doc: SearchDocument): LowerTexts {
  let texts = lowerTexts.get(doc);
  if (!texts) {
    texts = {
      title: doc.titleText.toLowerCase(),
      headings: doc.headings.map((heading) => heading.toLowerCase()),
      body: doc.lines.join("\n").toLowerCase(),
    };
    lowerTexts.set(doc, texts);
  }
  return texts;
}

/** 3 when the title text holds every term, 2 when one heading does, 1 when the body does, else 0. */
export function matchRank(doc: SearchDocument, terms: readonly string[]): number {
  const texts = lowerTextsOf(doc);
  if (holdsAllLower(texts.title, terms)) return titleRank;
  if (texts.headings.some((heading) => holdsAllLower(heading, terms))) return headingRank;
  if (holdsAllLower(texts.body, terms)) return bodyRank;
  return 0;
}

/** Every occurrence of every term, sorted, with overlapping or touching ranges merged. */
export function highlightRanges(text: string, terms: readonly string[]): HighlightRange[] {
  const lower = text.toLowerCase();
  const ranges: HighlightRange[] = [];
  for (const term of terms) {
    if (term === "") continue;
    for (let at = lower.indexOf(term); at >= 0; at = lower.indexOf(term, at + term.length)) {
      ranges.push({ start: at, end: at + term.length });
    }
  }
  ranges.sort((a, b) => a.start - b.start || a.end - b.end);
  const merged: HighlightRange[] = [];
  for (const range of ranges) {
    const last = merged[merged.length - 1];
    if (last && range.start <= last.end) last.end = Math.max(last.end, range.end);
    else merged.push({ ...range });
  }
  return merged;
}

/** A line as a snippet: whole up to 180 characters, else a window from 45 before the first hit. */
export function lineSnippet(line: string, terms: readonly string[]): SearchSnippet {
  const ranges = highlightRanges(line, terms);
  if (line.length <= snippetWindow) return { text: line, ranges };
  const start = Math.max(0, (ranges[0]?.start ?? 0) - snippetLead);
  const end = Math.min(line.length, start + snippetWindow);
  const text = `${start > 0 ? "…" : ""}${line.slice(start, end)}${end < line.length ? "…" : ""}`;
  return { text, ranges: highlightRanges(text, terms) };
}

function snippetLines(doc: SearchDocument, terms: readonly string[]): string[] {
  const hits = doc.lines.filter((line) => {
    const lower = line.toLowerCase();
    return terms.some((term) => lower.includes(term));
  });
  if (hits.length > 0) return hits.slice(0, snippetsPerResult);
  const plain = doc.lines.find((line) => !/^#{1,6}\s/.test(line));
  return plain === undefined ? [] : [plain];
}

/** The documents that hold every word, best rank first, then the latest update, then by title. */
export function searchNotebook(
  docs: readonly SearchDocument[],
  query: string,
  limit = searchResultLimit,
): SearchResult[] {
  const terms = searchTerms(query);
  if (terms.length === 0) return [];
  const ranked: { doc: SearchDocument; rank: number }[] = [];
  for (const doc of docs) {
    const rank = matchRank(doc, terms);
    if (rank > 0) ranked.push({ doc, rank });
  }
  ranked.sort((a, b) => {
    if (a.rank !== b.rank) return b.rank - a.rank;
    if (a.doc.updated !== b.doc.updated) {
      if (!a.doc.updated) return 1;
      if (!b.doc.updated) return -1;
      return a.doc.updated < b.doc.updated ? 1 : -1;
    }
    return a.doc.title < b.doc.title ? -1 : a.doc.title > b.doc.title ? 1 : 0;
  });
  // Snippets and tasks only for the results that are answered.
  return ranked.slice(0, limit).map(({ doc, rank }) => {
    const result: SearchResult = {
      doc,
      rank,
      snippets: snippetLines(doc, terms).map((line) => lineSnippet(line, terms)),
    };
    const task = doc.tasks.find((item) => holdsAll(item.text, terms));
    if (task) result.task = task;
    return result;
  });
}
