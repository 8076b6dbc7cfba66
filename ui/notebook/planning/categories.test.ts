import { afterEach, describe, expect, it } from "vitest";
import { orderedNotebook, orderedRoot } from "../testing/orderedNotebook";
import type { TempNotebook } from "../testing/tempNotebook";
import { tempNotebook } from "../testing/tempNotebook";
import {
  classifyTaskCategories,
  defaultCategories,
  guessCategory,
  loadCategories,
  parseCategoryList,
  writeTaskCategories,
} from "./categories";
import type { NotebookTask } from "../tasks/extract";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

describe("category list", () => {
  it("reads list lines lower-cased without repeats, around other lines", () => {
    expect(
      parseCategoryList("---\ntype: reference\n---\n# Mine\n- Home\n  - home\n- garden  \n- two words\n*  star"),
    ).toEqual(["home", "garden"]);
    expect(parseCategoryList("# Nothing listed")).toEqual(defaultCategories);
  });

  it("falls back to the defaults without a note or a home", async () => {
    notebook = await tempNotebook();
    expect(await loadCategories(notebook.fs, notebook.root)).toEqual(defaultCategories);
    expect(await loadCategories(notebook.fs, "")).toEqual(defaultCategories);
  });
});

describe("guessCategory", () => {
  it.each([
    ["Anything at all", "Health", "health"],
    ["Pick up dry cleaning", "", "errands"],
    ["Prepare the PR review", "", "work"],
    ["practice piano", "", "learning"],
    ["reading", "", undefined],
    ["Go for a run", "inbox", "fitness"],
  ])("places %s (project %s) in %s", (text, project, category) => {
    expect(guessCategory({ text, project }, defaultCategories)).toBe(category);
  });

  it("uses the user's list order and only its categories", () => {
    expect(guessCategory({ text: "Pay the bank", project: "" }, ["money", "errands"])).toBe("money");
    expect(guessCategory({ text: "Pay the bank", project: "" }, ["garden"])).toBeUndefined();
  });
});

describe("writing category tags", () => {
  it("tags open and done lines before their end part and never replaces a tag", async () => {
    notebook = await tempNotebook({
      "a.md":
        "- [x] Renew passport ✅ 2026-03-04 ^t-abc123\r\n- [ ] Gym ^t-gym000\r\n- [ ] Tagged #cat/health ^t-tag000",
      "b.md": "- [ ] No id here",
    });
    const tagged = await writeTaskCategories(notebook.fs, notebook.root, [
      { id: "t-abc123", category: "money" },
      { id: "t-gym000", category: "Fitness" },
      { id: "t-tag000", category: "work" },
      { id: "t-unknown", category: "work" },
    ]);
    expect(tagged).toBe(2);
    expect(await notebook.snapshot()).toEqual({
      "a.md":
        "- [x] Renew passport #cat/money ✅ 2026-03-04 ^t-abc123\r\n- [ ] Gym #cat/fitness ^t-gym000\r\n- [ ] Tagged #cat/health ^t-tag000",
      "b.md": "- [ ] No id here",
    });
  });

  it("tags the task line, not a daily plan's focus line that names the same id", async () => {
    const { fs, read } = orderedNotebook({
      "Journal/daily/2026-03-04.md": "## Focus\n\n1. Fix the gate — Focus block · ~45m · home · ^t-gate01",
      "Projects/house.md": "- [~] Fix the gate ~45m ^t-gate01",
    });
    expect(await writeTaskCategories(fs, orderedRoot, [{ id: "t-gate01", category: "home" }])).toBe(1);
    expect(await read("Projects/house.md")).toBe("- [~] Fix the gate ~45m #cat/home ^t-gate01");
    expect(await read("Journal/daily/2026-03-04.md")).not.toContain("#cat");
  });

  it("writes no category that is not a slug", async () => {
    notebook = await tempNotebook({ "a.md": "- [ ] Thing ^t-aaaaaa" });
    expect(
      await writeTaskCategories(notebook.fs, notebook.root, [{ id: "t-aaaaaa", category: "work\n- [ ] forged" }]),
    ).toBe(0);
    expect(await notebook.read("a.md")).toBe("- [ ] Thing ^t-aaaaaa");
  });

  it("classifies by guess first and asks the classifier only for the rest", async () => {
    notebook = await tempNotebook({ "a.md": "- [ ] Dentist visit ^t-aaaaaa\n- [ ] Stretch calves ^t-bbbbbb" });
    const task = (text: string, id: string) => ({ text, id, status: "open", project: "" }) as NotebookTask;
    const asked: string[] = [];
    const logged: string[] = [];
    const tagged = await classifyTaskCategories(
      notebook.fs,
      notebook.root,
      [task("Dentist visit", "t-aaaaaa"), task("Stretch calves", "t-bbbbbb")],
      {
        classify: async (tasks) => {
          asked.push(...tasks.map((entry) => entry.text));
          return new Map([
            ["t-bbbbbb", "Stretch"],
            ["t-aaaaaa", "work"],
          ]);
        },
        log: (line) => logged.push(line),
      },
    );
    expect(asked).toEqual(["Stretch calves"]);
    expect(tagged).toBe(2);
    expect(logged).toEqual(["Classified 2 tasks (#cat tags)"]);
    expect(await notebook.read("a.md")).toBe(
      "- [ ] Dentist visit #cat/health ^t-aaaaaa\n- [ ] Stretch calves #cat/stretch ^t-bbbbbb",
    );
  });
});
