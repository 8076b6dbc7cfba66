import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it, vi } from "vitest";
import type { NotebookFs } from "../fileAccess/fileAccess";
import { createNodeFileAccess } from "../fileAccess/nodeFileAccess";
import { at } from "../testing/tempNotebook";
import { createSearchDocumentCache } from "./searchCache";
import type { SearchDocument } from "./searchDocument";
import { highlightRanges, lineSnippet, searchNotebook } from "./searchNotebook";

const fixtures = join(dirname(fileURLToPath(import.meta.url)), "fixtures");
const home = join(fixtures, "home");
const now = at("2026-03-04T10:00");

async function homeDocuments(): Promise<SearchDocument[]> {
  return createSearchDocumentCache()(createNodeFileAccess(), home, 1, now);
}

const titles = (results: { doc: SearchDocument }[]) => results.map((result) => result.doc.title);

describe("notebook search", () => {
  it("needs two characters after trimming", async () => {
    const docs = await homeDocuments();
    expect(searchNotebook(docs, " b ")).toEqual([]);
    expect(searchNotebook(docs, "")).toEqual([]);
    expect(titles(searchNotebook(docs, "be"))).toContain("Beans A");
  });

  it("ranks a title hit above a heading hit above a body hit, whatever their dates", async () => {
    const results = searchNotebook(await homeDocuments(), "Garden  PLAN");
    expect(titles(results)).toEqual(["Garden plan", "fence", "notes", "tour"]);
    expect(results.map((result) => result.rank)).toEqual([3, 2, 1, 1]);
  });

  it("finds only notes that hold every word, and the first open task that does", async () => {
    const [fence, ...others] = searchNotebook(await homeDocuments(), "garden fence");
    expect(others).toEqual([]);
    expect(fence?.doc.title).toBe("fence");
    expect(fence?.task?.text).toBe("Fix the garden fence before the plan ~30m");
    expect(fence?.snippets.map((snippet) => snippet.text)).toEqual([
      "# Fence",
      "## Garden plan",
      "- [x] Buy the garden plan book",
    ]);
  });

  it("orders equal ranks by the latest update, undated last, then by title", async () => {
    expect(titles(searchNotebook(await homeDocuments(), "beans"))).toEqual([
      "Beans A",
      "Beans B",
      "Beans undated",
      "Garden plan",
    ]);
  });

  it("never answers the app notes or notes outside the home", async () => {
    const docs = await homeDocuments();
    expect(docs.some((doc) => doc.path.endsWith("orvel-projects.md") || doc.path.endsWith("orvel-habits.md"))).toBe(
      false,
    );
    expect(docs.every((doc) => doc.path.startsWith(`${home}/`))).toBe(true);
    expect(searchNotebook(docs, "elsewhere")).toEqual([]);
  });

  it("describes each note by its kind, folder and title", async () => {
    const docs = await homeDocuments();
    const pick = (title: string) => docs.find((doc) => doc.title === title);
    expect(pick("Garden plan")).toMatchObject({
      surface: "journal",
      folder: "Journal",
      updated: "2026-03-01",
      titleText: "Garden plan 2026-03-01-garden outdoors",
      lines: ["Tomatoes and beans along the fence."],
    });
    expect(pick("Garden plan")?.note?.title).toBe("Garden plan");
    expect(pick("tour")).toMatchObject({ surface: "mind", folder: "Skills" });
    expect(pick("fence")?.tasks.map((task) => task.text)).toEqual([
      "Fix the garden fence before the plan ~30m",
      "Paint the fence",
    ]);
    expect(pick("fence")?.note).toBeUndefined();
  });

  it("shows a long line around its first hit with marks at the cut sides", async () => {
    const [compost] = searchNotebook(await homeDocuments(), "compost");
    const snippet = compost?.snippets[0];
    expect(snippet?.text.startsWith("…")).toBe(true);
    expect(snippet?.text.endsWith("…")).toBe(true);
    expect(snippet?.text).toHaveLength(182);
    expect(snippet?.text.indexOf("compost")).toBe(46);
    expect(snippet?.ranges).toEqual([{ start: 46, end: 53 }]);
  });
});

describe("snippet marks", () => {
  it.each([
    ["overlapping and touching hits merge", "abcabc", ["abc", "ca"], [{ start: 0, end: 6 }]],
    [
      "hits apart stay apart, any case",
      "Tea and TEA",
      ["tea"],
      [
        { start: 0, end: 3 },
        { start: 8, end: 11 },
      ],
    ],
    ["a repeated term is searched on after each hit", "aaaa", ["aa"], [{ start: 0, end: 4 }]],
  ])("%s", (_, text, terms, ranges) => {
    expect(highlightRanges(text, terms)).toEqual(ranges);
  });

  it("keeps a line of 180 characters whole and cuts only the end of a long line hit early", () => {
    const exact = "x".repeat(175) + " tree";
    expect(lineSnippet(exact, ["tree"])).toEqual({ text: exact, ranges: [{ start: 176, end: 180 }] });
    const early = "tree " + "y".repeat(300);
    expect(lineSnippet(early, ["tree"]).text).toBe(`${early.slice(0, 180)}…`);
  });
});

describe("search document cache", () => {
  it("reads the home once per notebook version", async () => {
    const inner = createNodeFileAccess();
    const readDir = vi.fn((path: string) => inner.readDir(path));
    const fs: NotebookFs = { ...inner, editFile: inner.editFile.bind(inner), readDir };
    const load = createSearchDocumentCache();
    const first = await load(fs, home, 3, now);
    const calls = readDir.mock.calls.length;
    expect(await load(fs, home, 3, now)).toBe(first);
    expect(readDir.mock.calls.length).toBe(calls);
    await load(fs, home, 4, now);
    expect(readDir.mock.calls.length).toBe(2 * calls);
    expect(await load(fs, " ", 4, now)).toEqual([]);
  });
});
