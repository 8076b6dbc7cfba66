import { cp, mkdtemp, readFile, rm, symlink, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { runCli } from "./runCli";

const fixtures = join(dirname(fileURLToPath(import.meta.url)), "fixtures", "planning");
let work: string;
let root: string;

beforeEach(async () => {
  work = await mkdtemp(join(tmpdir(), "pelmora-nb-planning-"));
  root = join(work, "notebook");
  await cp(join(fixtures, "notebook"), root, { recursive: true });
  await cp(join(fixtures, "events.json"), join(work, "events.json"));
  await cp(join(fixtures, "sources.json"), join(work, "sources.json"));
});
afterEach(() => rm(work, { recursive: true, force: true }));

const now = "2026-03-04T10:00";

async function nb(...args: string[]) {
  const result = await runCli(args, work);
  return { ...result, json: result.code === 0 ? JSON.parse(result.stdout) : undefined };
}

describe("nb planning commands", () => {
  it("ranks the top notes and builds the fallback context from them", async () => {
    const top = await nb("top", "--root", "notebook", "--now", now);
    expect(top.json.documents.slice(0, 3).map((document: { name: string }) => document.name)).toEqual([
      "2026-W09.md",
      "chess.md",
      "house.md",
    ]);
    const context = await nb("context", "--root", root, "--now", now);
    expect(context.json.files[0]).toEqual({
      slug: "2026-W09",
      chars: 119,
      type: "weekly",
      project: "",
      updated: "2026-02-25",
    });
    expect(context.json.text.startsWith("## 2026-W09 [weekly · 2026-02-25]\n\n# Week 9")).toBe(true);
  });

  it("assembles the context for a message by relevance, with the priorities in the focus", async () => {
    const { json } = await nb(
      "index-context",
      "--root",
      root,
      "--now",
      now,
      "--message",
      "the gate",
      "--focus",
      '{"mode":"personal"}',
    );
    expect(json.focus).toEqual({ mode: "personal", boostTags: ["home"], suppressProjects: ["chess"] });
    expect(json.context.files.map((file: { slug: string }) => file.slug)).toEqual(["house", "followup-roof"]);
    const named = await nb("index-context", "--root", root, "--now", now, "--message", "the gate in chess");
    expect(named.json.context.files.map((file: { slug: string }) => file.slug)).toContain("chess");
    const broken = await nb("index-context", "--root", root, "--message", "x", "--focus", "[1]");
    expect(broken.stderr).toBe('--focus takes a JSON object such as {"project":"home","mode":"personal"}.\n');
    expect((await nb("index-context", "--root", root)).stderr).toBe("The command index-context needs --message.\n");
  });

  it("reads a note and answers every refusal as the failure sentence", async () => {
    const about = await nb("read-note", "--root", root, "--path", "about");
    expect(about.json).toMatchObject({ displayPath: "Profile/about.md", truncated: false });
    const outside = join(work, "outside.md");
    await writeFile(outside, "private");
    await symlink(outside, join(root, "Journal", "leak.md"));
    expect(await nb("read-note", "--root", root, "--path", "Journal/leak.md")).toMatchObject({
      code: 1,
      stderr: '"Journal/leak.md" resolves to a file outside the notebook and can\'t be read.\n',
    });
    expect((await nb("read-note", "--root", root, "--path", "notes.txt")).stderr).toBe(
      '"notes.txt" isn\'t a markdown note — read_note only reads .md files.\n',
    );
  });

  it("reports the stale weekly note and suggests the ritual of the moment", async () => {
    const signals = await nb("signals", "--root", root, "--now", now);
    expect(signals.json.signals).toEqual([
      { kind: "stale-weekly", severity: "high", message: "Your weekly doc hasn't been updated in 7 days." },
    ]);
    expect(signals.json.notice.startsWith("## Notice: Notebook Health\n")).toBe(true);
    const sunday = await nb("ritual", "--root", root, "--now", "2026-03-08T20:00");
    expect(sunday.json.ritual).toBe("weekly");
    expect(sunday.json.block).toContain("## Carried over\n- [ ] Book the chimney sweep\n- [~] Clear the gutters");
    expect(sunday.json.block).toContain("Weekly/2026-W11.md");
    expect((await nb("ritual", "--root", root, "--now", "2026-03-04T14:00")).json.ritual).toBeNull();
  });

  it("searches the home", async () => {
    const { json } = await nb("search", "--root", root, "--query", "gate", "--now", now);
    expect(json.map((result: { title: string; task: string }) => [result.title, result.task])).toEqual([
      ["chess", "Study the gate opening"],
      ["house", "Fix the gate ~45m"],
    ]);
    expect((await nb("search", "--root", root, "--query", "g")).json).toEqual([]);
  });

  it("plans the day from the events and writes nothing without --write", async () => {
    const before = await readFile(join(root, "Journal/inbox.md"), "utf8");
    const { json } = await nb(
      "daysetup",
      "--root",
      root,
      "--now",
      now,
      "--events",
      "events.json",
      "--goal",
      "Finish the house",
    );
    expect(json.provenance).toBe("notebook");
    expect(json.written).toBe(false);
    expect(json.summary).toBe(
      "7 open tasks across 4 projects · 1 blocked · 3 events on the calendar. Picked 3 to focus on in your 60-min window.",
    );
    expect(json.steps).toEqual({
      reconcile: null,
      calendar: "2 events today, first at 11:00 AM",
      notebook: "7 open tasks across 4 projects · north star found",
      doctor: "1 blocked",
      prioritize: "Picked 3 that fit your 60-min window",
      classify: "Focus block, Focus block, Focus block",
    });
    expect(json.focus.map((pick: { text: string }) => pick.text)).toEqual([
      "Fix the gate ~45m",
      "Clear the gutters",
      "Mow the lawn",
    ]);
    expect(json.planFile.path).toBe("Journal/daily/2026-03-04.md");
    expect(json.openingPrompt.split("\n")[1]).toBe("Calendar: 11:00 Roofer visit; Market day.");
    expect(await readFile(join(root, "Journal/inbox.md"), "utf8")).toBe(before);
    await expect(readFile(join(root, json.planFile.path), "utf8")).rejects.toThrow();
  });

  it("files the inbox and writes the plan with its done lines on --write", async () => {
    const { json } = await nb("daysetup", "--root", root, "--now", now, "--sources", "sources.json", "--write");
    expect(json.written).toBe(true);
    expect(json.steps.reconcile).toBe("Filed 2 completed tasks into your daily notes");
    expect(json.steps.calendar).toBe("2 events today · 1 reminder due");
    const plan = await readFile(join(root, "Journal/daily/2026-03-04.md"), "utf8");
    expect(plan).toBe(json.planFile.text);
    expect(plan.endsWith("## Done\n\n- [x] Return library books ^t-books1\n")).toBe(true);
    expect(await readFile(join(root, "Journal/daily/2026-03-03.md"), "utf8")).toContain("Post the parcel");
    // Planning again the same day keeps the filed line, once.
    await nb("daysetup", "--root", root, "--now", "2026-03-04T15:00", "--sources", "sources.json", "--write");
    const again = await readFile(join(root, "Journal/daily/2026-03-04.md"), "utf8");
    expect(again.match(/Return library books/g)).toHaveLength(1);
  });

  it("says there is nothing to plan in an empty notebook, and writes nothing", async () => {
    const { json } = await nb("daysetup", "--root", "empty", "--now", now, "--goal", "Write a book", "--write");
    expect(json.provenance).toBe("empty-notebook");
    expect(json.written).toBe(false);
    expect(json.summary).toBe("0 open tasks. Nothing pressing — a clear day.");
  });
});
