import { describe, expect, it } from "vitest";
import { parseFrontmatter } from "../folder/frontmatter";
import { at } from "../testing/tempNotebook";
import type { NotebookTask } from "./extract";
import { dedupeTasks, extractTasks, headingClass } from "./extract";
import { parseTaskDate } from "./taskDate";

const note = [
  "---",
  "type: tracker",
  "updated: 2026-03-01",
  "project: home",
  "---",
  "",
  "- [ ] Before any heading",
  "# Now",
  "- [~] Paint the fence #cat/chores",
  "- [x] Buy paint ✅ 2026-03-02 ^t-aaaaaa",
  "- [X] Old task without stamp",
  "- [ ] abc",
  "#### Deep heading is no heading",
  "* [ ] Star bullets are no task",
  "- [>] Forwarded is no task",
  "## Later this week",
  "\t- [\t] Tab marker task — Wed 3/4 ^t-bbbbbb",
].join("\n");

describe("extractTasks", () => {
  const now = at("2026-03-04T10:00");
  const tasks = extractTasks(note, parseFrontmatter(note), "house.md", "/nb/house.md", now);

  it("extracts task lines with their fields and line indices", () => {
    expect(tasks.map((task) => [task.line, task.status, task.text])).toEqual([
      [6, "open", "Before any heading"],
      [8, "in-progress", "Paint the fence"],
      [9, "done", "Buy paint"],
      [10, "done", "Old task without stamp"],
      [16, "open", "Tab marker task — Wed 3/4"],
    ]);
    expect(tasks[2]).toEqual({
      text: "Buy paint",
      status: "done",
      source: "house",
      path: "/nb/house.md",
      project: "home",
      docType: "tracker",
      updated: "2026-03-01",
      score: 45 + 90 + 17,
      id: "t-aaaaaa",
      completedOn: "2026-03-02",
      line: 9,
    } satisfies NotebookTask);
    expect(tasks[1]?.category).toBe("chores");
    expect(tasks[4]?.taskDate).toBe("2026-03-04");
  });

  it("scores by type, heading class, recency and progress", () => {
    // tracker 45, recency 20 − 3 = 17
    expect(tasks.map((task) => task.score)).toEqual([45 + 40 + 17, 45 + 90 + 17 + 25, 152, 152, 45 + 60 + 17]);
  });

  it("counts lines from the first line of a note with a CR LF block", () => {
    const crlf = "---\r\ntype: plan\r\n---\r\n\r\n\r\n- [ ] Line five\r\n";
    expect(extractTasks(crlf, parseFrontmatter(crlf), "p.md", "/p.md", now)).toMatchObject([
      { line: 5, text: "Line five" },
    ]);
  });

  it.each([
    ["P0 blockers", 90],
    ["Snow day", 90],
    ["Nowhere", 35],
    ["In-progress", 60],
    ["Later this week", 60],
    ["Someday", 10],
    ["Notes", 35],
  ])("gives the heading %s the class %i", (heading, value) => {
    expect(headingClass(heading)).toBe(value);
  });
});

describe("dedupeTasks", () => {
  const task = (text: string, id?: string) => ({ text, id }) as NotebookTask;
  it("keeps the first of each id and each text without its due label", () => {
    const kept = dedupeTasks([
      task("Call mom — Wed 3/4", "t-1"),
      task("call  MOM - due Thursday 3/5"),
      task("Other", "t-1"),
      task("Call dad"),
    ]);
    expect(kept.map((entry) => entry.text)).toEqual(["Call mom — Wed 3/4", "Call dad"]);
  });
});

describe("parseTaskDate", () => {
  it.each([
    ["Pay — Tue 3/4", "2026-01-01T09:00", "2026-03-04"],
    ["Pay — Tue 3/4", "2026-07-15T09:00", "2027-03-04"],
    ["Pay — tue 3/4", "2026-05-01T09:00", "2026-03-04"],
    ["Dentist March 4th", "2026-03-01T09:00", "2026-03-04"],
    ["Dentist on Tue, Mar. 4", "2026-12-20T09:00", "2027-03-04"],
    ["Trip Sept 12, 2027", "2026-03-01T09:00", "2027-09-12"],
    ["Party Dec 30", "2026-01-02T09:00", "2025-12-30"],
    ["Ghost Feb 30, 2026", "2026-01-02T09:00", undefined],
    ["Call about the remark 5", "2026-01-02T09:00", undefined],
    ["No date here", "2026-01-02T09:00", undefined],
  ])("reads %s on %s as %s", (text, moment, date) => {
    expect(parseTaskDate(text, at(moment))).toBe(date);
  });
});
