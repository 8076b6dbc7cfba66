// One note as the relevance index holds it: its lower-cased body and term
// counts for matching, its wiki links, and a score by type and recency.
import { recencyBonus } from "../folder/documents";
import type { FrontmatterMeta } from "../folder/frontmatter";
import { parseFrontmatter, splitFrontmatter, stripFrontmatter } from "../folder/frontmatter";
import { indexTokens } from "./tokens";

export interface IndexEntry {
  path: string;
  /** The file name without ".md", lower-cased, for matching. */
  slug: string;
  /** The file name without ".md" as written, for display. */
  name: string;
  meta: FrontmatterMeta;
  /** The project and the tags lower-cased, for matching. */
  projectKey: string;
  tagKeys: string[];
  /** The body without frontmatter and fenced code, trimmed and lower-cased. */
  bodyText: string;
  /** The note without frontmatter, trimmed, as written: what the context carries. */
  text: string;
  termFreq: Map<string, number>;
  wordCount: number;
  outlinks: string[];
  score: number;
}

const typeWeights: Record<string, number> = {
  weekly: 10,
  tracker: 9,
  plan: 8,
  journal: 4,
  daily: 4,
  reference: 3,
};

/** A weight by type plus up to 20 for a recent `updated`. */
export function entryScore(meta: FrontmatterMeta, now: Date): number {
  return (typeWeights[meta.type] ?? 2) + recencyBonus(meta.updated, now, 20);
}

const fencedCode = /```[\s\S]*?```/g;
const wikiLink = /\[\[([^\]|]*)(?:\|[^\]]*)?\]\]/g;

/** The targets of the text's wiki links: trimmed, lower-cased, without a trailing ".md". */
export function wikiLinkTargets(text: string): string[] {
  const targets: string[] = [];
  for (const match of text.matchAll(wikiLink)) {
    const target = (match[1] ?? "").trim().toLowerCase().replace(/\.md$/, "");
    if (target) targets.push(target);
  }
  return targets;
}

export function buildEntry(path: string, fileName: string, text: string, now: Date = new Date()): IndexEntry {
  const meta = parseFrontmatter(text);
  const name = fileName.replace(/\.md$/, "");
  const bodyText = text.slice(splitFrontmatter(text).bodyStart).replace(fencedCode, " ").trim().toLowerCase();
  const terms = indexTokens(bodyText);
  const termFreq = new Map<string, number>();
  for (const term of terms) termFreq.set(term, (termFreq.get(term) ?? 0) + 1);
  return {
    path,
    slug: name.toLowerCase(),
    name,
    meta,
    projectKey: meta.project.toLowerCase(),
    tagKeys: meta.tags.map((tag) => tag.toLowerCase()),
    bodyText,
    text: stripFrontmatter(text),
    termFreq,
    wordCount: terms.length,
    outlinks: wikiLinkTargets(text),
    score: entryScore(meta, now),
  };
}
