import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import type { NotebookFs } from "../fileAccess/fileAccess";
import { createNodeFileAccess } from "../fileAccess/nodeFileAccess";
import { listNotebookFiles } from "../folder/listing";
import type { TempNotebook } from "../testing/tempNotebook";
import { at, tempNotebook } from "../testing/tempNotebook";
import { buildEntry } from "./indexEntry";
import { createIndexKeeper } from "./indexKeeper";
import { focusBoost, NotebookIndex } from "./notebookIndex";

const root = join(dirname(fileURLToPath(import.meta.url)), "fixtures", "notebook");
const now = at("2026-03-04T10:00");
let index: NotebookIndex;
let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

async function indexOf(fs: NotebookFs, roots: string[]): Promise<NotebookIndex> {
  const built = new NotebookIndex();
  await built.build(fs, await listNotebookFiles(fs, roots), now);
  return built;
}

beforeAll(async () => {
  index = await indexOf(createNodeFileAccess(), [root]);
});

const names = (hits: { entry: { name: string } }[]) => hits.map((hit) => hit.entry.name);
const entry = (name: string) => [...index.entries.values()].find((item) => item.name === name);

describe("index entries", () => {
  it("matches on the body without frontmatter and fenced code, and keeps the text as written for the context", () => {
    const launch = entry("launch-plan");
    expect(launch?.bodyText.startsWith("# launch plan\n\nthe roadmap for the launch")).toBe(true);
    expect(launch?.termFreq.get("roadmap")).toBe(1);
    expect(index.search("hiddenword")).toEqual([]);
    expect(entry("Reading List")?.text).toBe("Books To Read: Dune, and the Roadmap of Mountains.");
  });

  it("reads wiki links with and without an alias, and scores by type and recency", () => {
    const note = buildEntry(
      "/nb/a.md",
      "A Note.md",
      "---\ntype: weekly\nupdated: 2026-03-01\n---\nSee [[ Launch-Plan.md |the plan]] and [[garden]].",
      now,
    );
    expect(note.outlinks).toEqual(["launch-plan", "garden"]);
    expect([note.slug, note.name]).toEqual(["a note", "A Note"]);
    expect(note.score).toBe(10 + 17);
    expect(buildEntry("/nb/b.md", "b.md", "no frontmatter", now).score).toBe(2);
  });

  it("reads the priorities note: priority and deprioritised projects, never a bracketed placeholder", () => {
    expect([...index.priorityProjects]).toEqual(["launch"]);
    expect([...index.suppressedProjects]).toEqual(["chess"]);
  });
});

describe("relevance search", () => {
  it("ranks by term relevance with the priority project's boost, leaving out archived and deprioritised notes", () => {
    expect(names(index.search("roadmap"))).toEqual(["launch-plan", "quarterly", "standup", "Reading List"]);
  });

  it("answers the best-scored notes for a query of stop words and short words", () => {
    const hits = index.search("the and is of", 3);
    expect(names(hits).sort()).toEqual(["chess", "launch-plan", "quarterly"]);
    expect(hits.map((hit) => hit.relevance)).toEqual([27, 27, 27]);
    expect(hits[0]?.snippet).toBe(hits[0]?.entry.bodyText.slice(0, 120));
  });

  it("finds a longer word by its beginning, below a note that holds the word itself", () => {
    const hits = index.search("seed");
    expect(names(hits)).toEqual(["alpha", "garden", "beta"]);
    // beta holds only "seedlings": it is kept for its entry score alone.
    expect(hits[2]?.relevance).toBe(2 * 2);
  });

  it("scores a deprioritised project's note 150 lower", () => {
    const chess = entry("chess");
    if (!chess) throw new Error("fixture note missing");
    const suppressed = index.scoreRelevance(chess, ["roadmap"], "roadmap");
    const saved = index.suppressedProjects;
    index.suppressedProjects = new Set();
    expect(index.scoreRelevance(chess, ["roadmap"], "roadmap") - suppressed).toBe(150);
    index.suppressedProjects = saved;
  });

  it("cuts a snippet around the first term found, with a mark when it does not start at the beginning", () => {
    const long = buildEntry(
      "/nb/long.md",
      "long.md",
      `${"Filler words. ".repeat(10)}The Target sits here.\nNext line.`,
      now,
    );
    expect(index.snippet(long, ["absent", "target"])).toBe(
      `…${"filler words. ".repeat(10).slice(104)}the target sits here. next line.`,
    );
    expect(index.snippet(long, ["filler"])).toBe(
      "filler words. ".repeat(10) + "the target sits here. next line.".slice(0, 20),
    );
    expect(index.snippet(long, ["absent"])).toBe(long.bodyText.slice(0, 120));
  });

  it("relates notes by project, tag, links and backlinks, archived ones included", () => {
    const related = index.related(join(root, "Projects/launch-plan.md"));
    expect(names(related.slice(0, 2).map((item) => ({ entry: item })))).toEqual(["old-roadmap", "quarterly"]);
    expect(
      related
        .slice(2)
        .map((item) => item.name)
        .sort(),
    ).toEqual(["garden", "standup"]);
    expect(
      index
        .byProject("LAUNCH")
        .map((item) => item.name)
        .sort(),
    ).toEqual(["launch-plan", "old-roadmap"]);
  });
});

describe("context for a message", () => {
  const files = (message: string, focus?: Parameters<NotebookIndex["assembleContextForQuery"]>[1], budget = {}) =>
    index.assembleContextForQuery(message, focus, { now, ...budget }).files.map((file) => file.slug);

  it("puts today's daily note first when it is not a hit, and leaves it in place when it is", () => {
    expect(files("roadmap")).toEqual(["2026-03-04", "launch-plan", "quarterly", "standup", "Reading List"]);
    expect(files("light roadmap")[0]).toBe("launch-plan");
    expect(files("light roadmap")).toContain("2026-03-04");
    expect(files("roadmap", undefined, { now: at("2026-03-05T10:00") })[0]).toBe("launch-plan");
  });

  it("shows a note under its name as written, with its details and its own case", () => {
    const context = index.assembleContextForQuery("mountains", undefined, { now: at("2026-03-05T10:00") });
    expect(context.text).toBe(
      "## Reading List [reference · updated:2026-02-20]\n\nBooks To Read: Dune, and the Roadmap of Mountains.",
    );
    expect(context.files).toEqual([
      { slug: "Reading List", chars: context.text.length, type: "reference", project: "", updated: "2026-02-20" },
    ]);
  });

  it("adds the focus project's notes at the end, and related notes after the first hit", () => {
    expect(files("roadmap", { project: "garden" })).toEqual([
      "2026-03-04",
      "launch-plan",
      "quarterly",
      "standup",
      "Reading List",
      "garden",
    ]);
    const fromLaunch = files("press kit", undefined, { now: at("2026-03-05T10:00") });
    expect(fromLaunch[0]).toBe("launch-plan");
    expect(fromLaunch.slice(1, 3)).toEqual(["old-roadmap", "quarterly"]);
  });

  it("ends the context at the block that would pass the budget and cuts each body", () => {
    const context = index.assembleContextForQuery("roadmap", undefined, { now, perDocChars: 40, totalChars: 300 });
    expect(context.files.map((file) => file.slug)).toEqual(["2026-03-04", "launch-plan", "quarterly"]);
    expect(context.text.split("\n\n---\n\n")[1]).toBe(
      "## launch-plan [plan · project:launch · updated:2026-03-03]\n\n# Launch plan\n\nThe roadmap for the launc",
    );
    expect(context.files.reduce((sum, file) => sum + file.chars, 0)).toBeLessThanOrEqual(300);
  });

  it.each([
    ["project and mode work on a Work note", { project: "work", mode: "work" as const }, "Work", [], 70],
    ["a boosted tag", { boostTags: ["WORK"] }, "launch", ["work"], 30],
    ["personal mode on a note without project", { mode: "personal" as const }, "", [], 20],
    ["personal mode on a Work note", { mode: "personal" as const }, "Work", [], 0],
  ])("boosts for %s", (_, focus, project, tags, boost) => {
    const note = buildEntry("/nb/x.md", "x.md", `---\nproject: ${project}\ntags: [${tags.join(", ")}]\n---\nx`, now);
    expect(focusBoost(note, focus)).toBe(boost);
  });
});

describe("deprioritised projects in the context", () => {
  it("drops a relevant note of a deprioritised project unless the message names the project", async () => {
    notebook = await tempNotebook({
      "orvel-projects.md": "## Deprioritize\n- chess\n",
      "Weekly/chess-repertoire.md":
        "---\ntype: weekly\nupdated: 2026-03-04\nproject: chess\ntags: [repertoire]\n---\nrepertoire repertoire",
      "a.md": "[[chess-repertoire]] [[chess-repertoire]]",
      "b.md": "[[chess-repertoire]] [[chess-repertoire]]",
      "c.md": "[[chess-repertoire]] and more words here",
    });
    const own = await indexOf(notebook.fs, [notebook.root]);
    expect(names(own.search("repertoire"))).toContain("chess-repertoire");
    const slugs = (message: string) =>
      own.assembleContextForQuery(message, undefined, { now }).files.map((file) => file.slug);
    expect(slugs("repertoire")).not.toContain("chess-repertoire");
    expect(slugs("my chess repertoire")).toContain("chess-repertoire");
  });

  it("names no deprioritised project when the priorities note has no such section", async () => {
    notebook = await tempNotebook({
      "Journal/orvel-projects.md": "## Active — High Priority\n- home\n### Notes\n- garden\n",
    });
    const own = await indexOf(notebook.fs, [notebook.root]);
    expect([...own.priorityProjects]).toEqual(["home"]);
    expect(own.suppressedProjects.size).toBe(0);
  });
});

describe("index keeper", () => {
  it("puts a build in place only when no later build started", async () => {
    const first = await tempNotebook({ "one.md": "first notebook" });
    notebook = await tempNotebook({ "two.md": "second notebook" });
    const fs = createNodeFileAccess();
    let release: () => void = () => {};
    const gate = new Promise<void>((resolve) => (release = resolve));
    const slowFs: NotebookFs = {
      ...fs,
      editFile: fs.editFile.bind(fs),
      readDir: async (path) => (await gate, fs.readDir(path)),
    };
    const keeper = createIndexKeeper();
    expect(keeper.current()).toBeUndefined();
    const slow = keeper.rebuild(slowFs, [first.root], now);
    const fast = await keeper.rebuild(fs, [notebook.root], now);
    release();
    expect(await slow).toBeUndefined();
    expect(keeper.current()).toBe(fast);
    expect([...(keeper.current()?.entries.keys() ?? [])]).toEqual([join(notebook.root, "two.md")]);
    expect(await keeper.rebuild(fs, ["", " "], now)).toBeUndefined();
    expect(keeper.current()).toBe(fast);
    await first.remove();
  });
});
