// The relevance index: every note of the roots in memory, scored against a
// chat message by how often and how rarely its terms occur, with boosts for
// names, projects, tags, links and the user's project priorities. It is built
// whole from the notes and never stored; queries read no files.
import { logicalDay } from "../dates/dates";
import type { NotebookFs } from "../fileAccess/fileAccess";
import type { NoteFile } from "../folder/listing";
import { ignoredFiles } from "../folder/listing";
import { readNoteTexts } from "../context/readNotes";
import type { ContextFile, NotebookContext } from "../context/notebookContext";
import { joinContextBlocks } from "../context/notebookContext";
import type { FocusSignal } from "./focusSignal";
import type { IndexEntry } from "./indexEntry";
import { buildEntry } from "./indexEntry";
import { parseProjectPriorities, projectPrioritiesNoteName } from "./projectPriorities";
import { indexTokens } from "./tokens";

export interface SearchHit {
  entry: IndexEntry;
  relevance: number;
  snippet: string;
}

export interface ContextBudget {
  maxDocs?: number;
  perDocChars?: number;
  totalChars?: number;
  /** The moment whose logical day names today's daily note. */
  now?: Date;
}

const addToSet = (map: Map<string, Set<string>>, key: string, path: string) => {
  let paths = map.get(key);
  if (!paths) map.set(key, (paths = new Set()));
  paths.add(path);
};

interface QueryWeights {
  terms: readonly string[];
  rarity: number[];
  /** The whole query, lower-cased, when it has more than one term. */
  phrase: string | undefined;
}

const isArchived = (entry: IndexEntry) => entry.meta.status === "archived";
const byScore = (a: IndexEntry, b: IndexEntry) => b.score - a.score;

export class NotebookIndex {
  entries = new Map<string, IndexEntry>();
  termIndex = new Map<string, Set<string>>();
  projectMap = new Map<string, Set<string>>();
  tagMap = new Map<string, Set<string>>();
  backlinkMap = new Map<string, Set<string>>();
  totalDocs = 0;
  priorityProjects = new Set<string>();
  suppressedProjects = new Set<string>();
  // The indexed terms in sorted order, made on the first prefix search.
  private sortedTerms: string[] | undefined;

  get size(): number {
    return this.entries.size;
  }

  /**
   * Indexes the notes of a listing. The maps are filled aside and put in place
   * at the end, so the index answers from its previous state until then.
   */
  async build(fs: NotebookFs, files: readonly NoteFile[], now: Date = new Date()): Promise<void> {
    const entries = new Map<string, IndexEntry>();
    const termIndex = new Map<string, Set<string>>();
    const projectMap = new Map<string, Set<string>>();
    const tagMap = new Map<string, Set<string>>();
    const backlinkMap = new Map<string, Set<string>>();
    const notes = files.filter((file) => file.name.endsWith(".md") && !ignoredFiles.includes(file.name));
    for (const note of await readNoteTexts(fs, notes)) {
      const entry = buildEntry(note.path, note.name, note.content, now);
      entries.set(note.path, entry);
      for (const term of entry.termFreq.keys()) addToSet(termIndex, term, note.path);
      if (entry.meta.project) addToSet(projectMap, entry.meta.project.toLowerCase(), note.path);
      for (const tag of entry.meta.tags) addToSet(tagMap, tag.toLowerCase(), note.path);
      for (const target of entry.outlinks) addToSet(backlinkMap, target, note.path);
    }
    Object.assign(this, { entries, termIndex, projectMap, tagMap, backlinkMap, totalDocs: entries.size });
    this.sortedTerms = undefined;
    await this.loadProjectManifest(fs, files);
  }

  /** Reads the project priorities note; without a readable one the sets stay as they are. */
  async loadProjectManifest(fs: NotebookFs, files: readonly NoteFile[]): Promise<void> {
    const note = files.find((file) => file.name === projectPrioritiesNoteName);
    if (!note) return;
    let text: string;
    try {
      text = await fs.readTextFile(note.path);
    } catch {
      return;
    }
    const { priority, suppressed } = parseProjectPriorities(text);
    this.priorityProjects = priority;
    this.suppressedProjects = suppressed;
  }

  // Every path under an indexed term that begins with the term and is longer.
  private prefixPaths(term: string, into: Set<string>): void {
    this.sortedTerms ??= [...this.termIndex.keys()].sort();
    const terms = this.sortedTerms;
    let low = 0;
    let high = terms.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if ((terms[middle] ?? "") <= term) low = middle + 1;
      else high = middle;
    }
    for (let index = low; index < terms.length && (terms[index] ?? "").startsWith(term); index++) {
      for (const path of this.termIndex.get(terms[index] ?? "") ?? []) into.add(path);
    }
  }

  /** The notes most relevant to the query; without terms, the best-scored notes. */
  search(query: string, limit = 8): SearchHit[] {
    const lowerQuery = query.toLowerCase();
    const terms = indexTokens(lowerQuery);
    if (terms.length === 0) return this.topByScore(limit);
    const candidates = new Set<string>();
    for (const term of new Set(terms)) {
      for (const path of this.termIndex.get(term) ?? []) candidates.add(path);
      this.prefixPaths(term, candidates);
    }
    for (const [path, entry] of this.entries) {
      if (
        entry.slug.includes(lowerQuery) ||
        entry.projectKey.includes(lowerQuery) ||
        entry.tagKeys.some((tag) => tag.includes(lowerQuery))
      ) {
        candidates.add(path);
      }
    }
    const weights = this.queryWeights(terms, query);
    const scored: { entry: IndexEntry; relevance: number }[] = [];
    for (const path of candidates) {
      const entry = this.entries.get(path);
      if (!entry || isArchived(entry)) continue;
      const relevance = this.relevanceOf(entry, weights);
      if (relevance > 0) scored.push({ entry, relevance });
    }
    // Snippets only for the hits that are answered.
    return scored
      .sort((a, b) => b.relevance - a.relevance)
      .slice(0, limit)
      .map((item) => ({ ...item, snippet: this.snippet(item.entry, terms) }));
  }

  /** Term relevance weighted by rarity, plus the name, project, tag, phrase, link, score and priority boosts. */
  scoreRelevance(entry: IndexEntry, terms: readonly string[], query: string): number {
    return this.relevanceOf(entry, this.queryWeights(terms, query));
  }

  // What a query's scoring needs once, not once per candidate: each term's
  // rarity weight ln(N / df + 1) and the lower-cased phrase.
  private queryWeights(terms: readonly string[], query: string): QueryWeights {
    const documents = this.totalDocs || 1;
    return {
      terms,
      rarity: terms.map((term) => Math.log(documents / (this.termIndex.get(term)?.size || 1) + 1)),
      phrase: terms.length > 1 ? query.toLowerCase() : undefined,
    };
  }

  private relevanceOf(entry: IndexEntry, weights: QueryWeights): number {
    const { projectKey, tagKeys } = entry;
    const words = Math.max(entry.wordCount, 1);
    let relevance = 0;
    weights.terms.forEach((term, index) => {
      relevance += ((entry.termFreq.get(term) ?? 0) / words) * (weights.rarity[index] ?? 0) * 100;
      if (entry.slug.includes(term)) relevance += 25;
      if (projectKey.includes(term)) relevance += 20;
      if (tagKeys.some((tag) => tag.includes(term))) relevance += 15;
    });
    if (weights.phrase !== undefined && entry.bodyText.includes(weights.phrase)) relevance += 30;
    relevance += Math.min(5 * (this.backlinkMap.get(entry.slug)?.size ?? 0), 20);
    relevance += 2 * entry.score;
    if (this.priorityProjects.has(projectKey)) relevance += 50;
    if (this.suppressedProjects.has(projectKey)) relevance -= 150;
    return relevance;
  }

  /** 160 characters of the body around the first term found, or its first 120 without one. */
  snippet(entry: IndexEntry, terms: readonly string[]): string {
    const body = entry.bodyText;
    const position = terms.map((term) => body.indexOf(term)).find((index) => index >= 0);
    if (position === undefined) return body.slice(0, 120);
    const start = Math.max(0, position - 40);
    const text = body.slice(start, start + 160).replace(/\r?\n/g, " ");
    return start > 0 ? `…${text}` : text;
  }

  /** The notes that are not archived, best entry score first. */
  topByScore(limit: number): SearchHit[] {
    return [...this.entries.values()]
      .filter((entry) => !isArchived(entry))
      .sort(byScore)
      .slice(0, limit)
      .map((entry) => ({ entry, relevance: entry.score, snippet: entry.bodyText.slice(0, 120) }));
  }

  /** The notes of a project, best entry score first. */
  byProject(project: string, limit = 6): IndexEntry[] {
    return this.entriesOf(this.projectMap.get(project.toLowerCase())).sort(byScore).slice(0, limit);
  }

  /** Notes near the given one: same project, shared tags, its links and the notes linking to it. */
  related(path: string, limit = 5): IndexEntry[] {
    const entry = this.entries.get(path);
    if (!entry) return [];
    const weights = new Map<string, number>();
    const add = (other: string, weight: number) => {
      if (other !== path && !weights.has(other)) weights.set(other, weight);
    };
    if (entry.meta.project)
      for (const other of this.projectMap.get(entry.meta.project.toLowerCase()) ?? []) add(other, 3);
    for (const tag of entry.meta.tags) for (const other of this.tagMap.get(tag.toLowerCase()) ?? []) add(other, 2);
    const outlinks = new Set(entry.outlinks);
    if (outlinks.size > 0) for (const [other, note] of this.entries) if (outlinks.has(note.slug)) add(other, 2);
    for (const other of this.backlinkMap.get(entry.slug) ?? []) add(other, 1);
    return [...weights]
      .map(([other, weight]) => ({ note: this.entries.get(other), weight }))
      .filter((item): item is { note: IndexEntry; weight: number } => item.note !== undefined)
      .sort((a, b) => b.weight * b.note.score - a.weight * a.note.score)
      .slice(0, limit)
      .map((item) => item.note);
  }

  private entriesOf(paths: Iterable<string> | undefined): IndexEntry[] {
    const found: IndexEntry[] = [];
    for (const path of paths ?? []) {
      const entry = this.entries.get(path);
      if (entry) found.push(entry);
    }
    return found;
  }

  /** The notebook context for a chat message: the most relevant notes under the budgets. */
  assembleContextForQuery(
    message: string,
    focus: FocusSignal | undefined,
    budget: ContextBudget = {},
  ): NotebookContext {
    const { maxDocs = 10, perDocChars = 2_000, totalChars = 20_000, now = new Date() } = budget;
    const lowerMessage = message.toLowerCase();
    const terms = indexTokens(lowerMessage);
    const hit = (entry: IndexEntry, relevance: number): SearchHit => ({
      entry,
      relevance,
      snippet: this.snippet(entry, terms),
    });

    // A deprioritised project's notes come back only when the message names it.
    let hits = this.search(message, maxDocs).filter((item) => {
      const project = item.entry.projectKey;
      return !this.suppressedProjects.has(project) || lowerMessage.includes(project);
    });

    if (focus) {
      hits = hits.map((item) => ({ ...item, relevance: item.relevance + focusBoost(item.entry, focus) }));
      hits.sort((a, b) => b.relevance - a.relevance);
      if (focus.project) {
        for (const entry of this.byProject(focus.project, 4)) {
          if (!hits.some((item) => item.entry.path === entry.path)) hits.push(hit(entry, 40));
        }
      }
    }

    const today = logicalDay(now);
    const daily = [...this.entries.values()].find((entry) => entry.meta.type === "daily" && entry.slug === today);
    if (daily && !hits.some((item) => item.entry.path === daily.path)) hits.unshift(hit(daily, 0));

    const first = hits[0];
    if (first) {
      for (const entry of this.related(first.entry.path, 3)) {
        if (hits.length >= maxDocs + 3) break;
        if (!hits.some((item) => item.entry.path === entry.path)) hits.push(hit(entry, 10));
      }
    }

    const kept: { block: string; file: ContextFile }[] = [];
    let gathered = 0;
    for (const { entry } of hits.slice(0, maxDocs)) {
      const { type, project, updated } = entry.meta;
      const meta = [type, project ? `project:${project}` : "", updated ? `updated:${updated}` : ""]
        .filter((part) => part !== "")
        .join(" · ");
      const block = `## ${entry.name}${meta ? ` [${meta}]` : ""}\n\n${entry.text.slice(0, perDocChars)}`;
      if (gathered + block.length > totalChars) break;
      kept.push({ block, file: { slug: entry.name, chars: block.length, type, project, updated } });
      gathered += block.length;
    }
    return joinContextBlocks(kept);
  }
}

/** What the focus adds to a note's relevance: its project, its tags and the work or personal mode. */
export function focusBoost(entry: IndexEntry, focus: FocusSignal): number {
  const project = entry.projectKey;
  const tags = entry.tagKeys;
  let boost = 0;
  if (focus.project && focus.project.toLowerCase() === project) boost += 50;
  if (focus.boostTags?.some((tag) => tags.includes(tag.toLowerCase()))) boost += 30;
  if (focus.mode === "personal" && project !== "work") boost += 20;
  if (focus.mode === "work" && project === "work") boost += 20;
  return boost;
}
