import { cp, mkdtemp, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { runCli } from "./runCli";

const fixtures = join(dirname(fileURLToPath(import.meta.url)), "fixtures");
let work: string;
let root: string;

beforeEach(async () => {
  work = await mkdtemp(join(tmpdir(), "pelmora-nb-"));
  root = join(work, "notebook");
  await cp(join(fixtures, "notebook"), root, { recursive: true });
});
afterEach(() => rm(work, { recursive: true, force: true }));

const now = "2026-03-04T10:00";

async function nb(...args: string[]) {
  const result = await runCli(args, work);
  return { ...result, json: result.code === 0 ? JSON.parse(result.stdout) : undefined };
}

const read = (relativePath: string) => readFile(join(root, relativePath), "utf8");

describe("nb", () => {
  it("scaffolds an empty folder once, relative to the folder npm ran in", async () => {
    const first = await nb("scaffold", "--root", "fresh", "--now", now);
    expect(first.code).toBe(0);
    expect(first.json.written).toHaveLength(16);
    expect(first.json.written[0]).toBe(join(work, "fresh", "Profile/about.md"));
    expect((await nb("scaffold", "--root", "fresh")).json).toEqual({ written: [] });
  });

  it("prints every task of the notebook with its record", async () => {
    const { json } = await nb("tasks", "--root", root, "--now", now);
    const gate = json.tasks.find((task: { id?: string }) => task.id === "t-gate01");
    expect(gate).toEqual({
      text: "Fix the gate ~45m",
      status: "in-progress",
      source: "house",
      path: join(root, "Projects/house.md"),
      project: "home",
      docType: "plan",
      updated: "2026-03-02",
      score: 35 + 60 + 18 + 25,
      id: "t-gate01",
      line: 11,
    });
    expect(json.tasks.map((task: { text: string }) => task.text).sort()).toEqual([
      "Buy stamps",
      "Call the dentist — Thu 3/5",
      "Fix the gate ~45m",
      "Mow the lawn",
      "Paint the shed",
      "Return library books",
    ]);
    expect(json.errors).toEqual([]);
  });

  it("completes and reopens a task in place, byte for byte", async () => {
    const before = await read("Projects/house.md");
    expect((await nb("complete", "--root", root, "--text", "mow the lawn", "--now", "2026-03-05T01:30")).json).toEqual({
      path: join(root, "Projects/house.md"),
    });
    expect(await read("Projects/house.md")).toBe(
      before.replace("- [ ] Mow the lawn ^t-mow001", "- [x] Mow the lawn ✅ 2026-03-05 ^t-mow001"),
    );
    expect((await nb("reopen", "--root", root, "--text", "Mow the lawn", "--id", "t-mow001")).code).toBe(0);
    expect(await read("Projects/house.md")).toBe(before);
  });

  it("files the inbox by the logical day of --now", async () => {
    expect((await nb("file-inbox", "--root", root, "--now", "2026-03-04T03:00")).json).toEqual({ moved: 0 });
    expect((await nb("file-inbox", "--root", root, "--now", now)).json).toEqual({ moved: 1 });
    expect(await read("Journal/daily/2026-03-03.md")).toBe(
      "---\ntype: daily\nupdated: 2026-03-03\n---\n\n# 2026-03-03\n\n## Done\n\n- [x] Return library books ✅ 2026-03-03 ^t-books1\n",
    );
    expect(await read("Journal/inbox.md")).not.toContain("library");
  });

  it("captures, checks in, and reads follow-ups, streak, plans and categories", async () => {
    expect((await nb("capture", "--root", root, "--text", "Buy stamps", "--now", now)).json).toEqual({
      result: "already-captured",
    });
    expect(
      (await nb("capture", "--root", root, "--text", "Book flights", "--due", "2026-03-06", "--now", now)).json,
    ).toEqual({
      result: "added",
    });
    expect(await read("Journal/inbox.md")).toMatch(
      /- \[ \] Call the dentist — Thu 3\/5 \^t-dent01\n- \[ \] Book flights — Fri 3\/6 \^t-[a-z0-9]{6}$/,
    );

    const followups = (await nb("followups", "--root", root, "--now", now)).json;
    expect(followups.due.map((followup: { dueOn: string }) => followup.dueOn)).toEqual(["2026-02-24"]);
    await nb("checkin", "--root", root, "--path", "Journal/followup-roof.md", "--now", now);
    expect(await read("Journal/followup-roof.md")).toContain("\nlast-checked: 2026-03-04\n");
    expect((await nb("followups", "--root", root, "--now", now)).json.due).toEqual([]);

    expect((await nb("streak", "--root", root, "--now", "2026-03-05T09:00")).json).toEqual({ streak: 3 });
    const plan = (await nb("plan-parse", "--root", root, "--path", "Journal/daily/2026-03-04.md")).json.plan;
    expect(plan.focus[1]).toEqual({ text: "Buy stamps", bucket: "quick-win", minutes: 10, project: "", flags: [] });

    const rendered = (
      await nb("plan-render", "--root", root, "--json", join(fixtures, "plan.json"), "--now", "2026-03-05T02:00")
    ).json;
    expect(rendered.path).toBe("Journal/daily/2026-03-04.md");
    expect(rendered.text).toContain("\n1. Fix the gate — Focus block · ~45m · home · stale · ^t-gate01\n");

    const categories = (await nb("categories", "--root", root, "--write", "--now", now)).json;
    expect(categories.categories).toEqual(["home", "errands", "health"]);
    expect(categories.tagged).toBe(3);
    expect(await read("Projects/house.md")).toContain("- [~] Fix the gate ~45m #cat/home ^t-gate01");
    expect(await read("Journal/inbox.md")).toContain("- [ ] Call the dentist — Thu 3/5 #cat/health ^t-dent01");
  });

  it.each([
    [["tasks"], "Pass the notebook folder with --root DIR."],
    [["complete", "--root", "x"], "The command complete needs --text."],
    [
      ["tasks", "--root", "x", "--now", "tomorrow"],
      '--now takes a local time such as 2026-03-04T10:00, not "tomorrow".',
    ],
    [["fly", "--root", "x"], "Unknown command fly."],
    [["tasks", "--root", "x", "--verbose"], "Unknown option --verbose."],
    [
      ["complete", "--root", "notebook", "--text", "Walk the dog"],
      'no open task matching "Walk the dog" anywhere in the notebook',
    ],
    [["checkin", "--root", "notebook", "--path", "../etc/x.md"], '"../etc/x.md" is not a path inside the notebook'],
  ])("fails %j with the model's sentence on standard error", async (args, message) => {
    const result = await runCli(args, work);
    expect(result.code).toBe(1);
    expect(result.stdout).toBe("");
    expect(result.stderr.startsWith(message)).toBe(true);
  });
});
