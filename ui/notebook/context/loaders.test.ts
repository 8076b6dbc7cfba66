import { afterEach, describe, expect, it } from "vitest";
import type { NotebookFs } from "../fileAccess/fileAccess";
import type { TempNotebook } from "../testing/tempNotebook";
import { at, tempNotebook } from "../testing/tempNotebook";
import { loadTasks, loadTopDocuments } from "./loaders";
import { buildNotebookContext } from "./notebookContext";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

const now = at("2026-03-04T10:00");

function note(type: string, updated: string, body: string, extra = ""): string {
  return `---\ntype: ${type}\nupdated: ${updated}\n${extra}---\n\n${body}`;
}

// Thirteen notes whose scores fall one by one: journal notes of 60 + recency,
// updated 0 to 12 days ago. Each holds one task named after it.
function thirteenNotes(): Record<string, string> {
  const files: Record<string, string> = {};
  for (let age = 0; age <= 12; age++) {
    const updated = `2026-03-${String(4 - Math.min(age, 3)).padStart(2, "0")}`;
    const day = age <= 3 ? updated : `2026-02-${String(28 - (age - 4)).padStart(2, "0")}`;
    files[`Journal/n${age}.md`] = note("journal", day, `# Note ${age}\n\n- [ ] Task from note ${age}`);
  }
  return files;
}

describe("top documents and tasks", () => {
  it("answers empty results for an empty notebook", async () => {
    notebook = await tempNotebook({});
    expect(await loadTopDocuments(notebook.fs, [notebook.root], now)).toEqual({ documents: [], errors: [] });
    expect(await loadTasks(notebook.fs, [notebook.root], {}, now)).toEqual({ tasks: [], errors: [] });
    expect(await buildNotebookContext(notebook.fs, [notebook.root], now)).toEqual({ text: "", files: [] });
    expect(await loadTopDocuments(notebook.fs, [], now)).toEqual({ documents: [], errors: [] });
  });

  it("leaves the thirteenth note out of the top list, the tasks and the context", async () => {
    notebook = await tempNotebook(thirteenNotes());
    const { documents } = await loadTopDocuments(notebook.fs, [notebook.root], now);
    expect(documents.map((document) => document.name)).toEqual(Array.from({ length: 12 }, (_, age) => `n${age}.md`));
    const { tasks } = await loadTasks(notebook.fs, [notebook.root], {}, now);
    expect(tasks.map((task) => task.text)).not.toContain("Task from note 12");
    expect(tasks).toHaveLength(12);
    const context = await buildNotebookContext(notebook.fs, [notebook.root], now);
    expect(context.files.map((file) => file.slug)).toEqual(
      documents.map((document) => document.name.replace(".md", "")),
    );
  });

  it("never shows archived or print notes", async () => {
    notebook = await tempNotebook({
      "Projects/old.md": note("plan", "2026-03-04", "- [ ] Archived task", "status: archived\n"),
      "Projects/sheet-Print.md": note("weekly", "2026-03-04", "- [ ] Printed task"),
      "Projects/live.md": note("plan", "2026-03-04", "- [ ] Live task"),
    });
    const roots = [notebook.root];
    expect((await loadTopDocuments(notebook.fs, roots, now)).documents.map((document) => document.name)).toEqual([
      "live.md",
    ]);
    expect((await loadTasks(notebook.fs, roots, {}, now)).tasks.map((task) => task.text)).toEqual(["Live task"]);
    expect((await buildNotebookContext(notebook.fs, roots, now)).files.map((file) => file.slug)).toEqual(["live"]);
  });

  it("drops done tasks unless asked, ranks by task score and keeps at most 30", async () => {
    const lines = Array.from({ length: 40 }, (_, index) => `- [ ] Plain task number ${index}`);
    notebook = await tempNotebook({
      "Journal/big.md": note("journal", "2026-03-04", lines.join("\n")),
      "Journal/week.md": note("weekly", "2026-03-04", "- [x] Finished task ✅ 2026-03-03\n- [~] Going task"),
    });
    const open = (await loadTasks(notebook.fs, [notebook.root], {}, now)).tasks;
    expect(open).toHaveLength(30);
    expect(open[0]?.text).toBe("Going task");
    expect(open.some((task) => task.status === "done")).toBe(false);
    const all = (await loadTasks(notebook.fs, [notebook.root], { includeDone: true }, now)).tasks;
    expect(all.slice(0, 2).map((task) => task.text)).toEqual(["Going task", "Finished task"]);
  });

  it("reports a folder that cannot be listed and loads the rest", async () => {
    notebook = await tempNotebook({ "a.md": note("plan", "2026-03-04", "- [ ] Reachable task"), "Locked/b.md": "x" });
    const inner = notebook.fs;
    const locked = `${notebook.root}/Locked`;
    const fs: NotebookFs = {
      ...inner,
      editFile: inner.editFile.bind(inner),
      readDir: (path) => (path === locked ? Promise.reject(new Error("Permission denied.")) : inner.readDir(path)),
    };
    const top = await loadTopDocuments(fs, [notebook.root], now);
    expect(top.errors).toEqual([`${locked}: Permission denied.`]);
    expect(top.documents.map((document) => document.name)).toEqual(["a.md"]);
    expect((await loadTasks(fs, [notebook.root], {}, now)).errors).toEqual([`${locked}: Permission denied.`]);
  });
});

describe("fallback notebook context", () => {
  it("heads each block with the slug and frontmatter and cuts each body at 3,000 characters", async () => {
    notebook = await tempNotebook({
      "Projects/House.md": note("plan", "2026-03-04", `# House\n\n${"b".repeat(5000)}`, "project: home\n"),
      "loose.md": "Just Some Words",
    });
    const context = await buildNotebookContext(notebook.fs, [notebook.root], now);
    const [house, loose] = context.text.split("\n\n---\n\n");
    expect(house?.startsWith("## House [plan · home · 2026-03-04]\n\n# House\n\nbbb")).toBe(true);
    expect(house).toHaveLength("## House [plan · home · 2026-03-04]\n\n".length + 3000);
    expect(loose).toBe("## loose\n\nJust Some Words");
    expect(context.files).toEqual([
      { slug: "House", chars: house?.length, type: "plan", project: "home", updated: "2026-03-04" },
      { slug: "loose", chars: loose?.length, type: "", project: "", updated: "" },
    ]);
  });

  it("ends at the first block that would pass 24,000 characters, even when a later one would fit", async () => {
    const big = (n: number) => "x".repeat(n);
    // Nine weekly notes of about 2,990 characters fill 26,900: the ninth does not fit.
    const files: Record<string, string> = {};
    for (let index = 1; index <= 9; index++) files[`Weekly/w${index}.md`] = note("weekly", "2026-03-04", big(2960));
    files["tiny.md"] = "small";
    notebook = await tempNotebook(files);
    const context = await buildNotebookContext(notebook.fs, [notebook.root], now);
    expect(context.files).toHaveLength(8);
    expect(context.files.map((file) => file.slug)).not.toContain("tiny");
    expect(context.files.reduce((sum, file) => sum + file.chars, 0)).toBeLessThanOrEqual(24_000);
  });
});
