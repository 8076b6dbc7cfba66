import { afterEach, describe, expect, it } from "vitest";
import type { TempNotebook } from "../testing/tempNotebook";
import { tempNotebook } from "../testing/tempNotebook";
import { listMarkdownFiles, listNotebookFiles, listSubfolders } from "./listing";
import { listJournalFolders } from "./notes";

let notebook: TempNotebook;
afterEach(() => notebook.remove());

const layout = {
  "README.md": "skip",
  "CLAUDE.md": "skip",
  "top.md": "a",
  "notes.txt": "not a note",
  "UPPER.MD": "not a note either",
  "Journal/README.md": "skip",
  "Journal/day.md": "a",
  "Journal/deep/er.md": "a",
  ".git/inside.md": "skip",
  "node_modules/pkg/readme.md": "skip",
  ".obsidian/x.md": "skip",
  ".claude/x.md": "skip",
  ".drafts/kept.md": "listed",
  "Skills/tour.md": "a",
};

describe("note listing", () => {
  it("lists notes at every depth but never ignored files or folders", async () => {
    notebook = await tempNotebook(layout);
    const relative = (await listMarkdownFiles(notebook.fs, notebook.root)).map((note) =>
      note.path.slice(notebook.root.length + 1),
    );
    expect(relative.sort()).toEqual([
      ".drafts/kept.md",
      "Journal/day.md",
      "Journal/deep/er.md",
      "Skills/tour.md",
      "top.md",
    ]);
  });

  it("offers no dot-folder or ignored folder in the folder listing, and no system folder as a journal folder", async () => {
    notebook = await tempNotebook(layout);
    const folders = (await listSubfolders(notebook.fs, notebook.root)).map((path) =>
      path.slice(notebook.root.length + 1),
    );
    expect(folders.sort()).toEqual(["Journal", "Journal/deep", "Skills"]);
    expect((await listJournalFolders(notebook.fs, `${notebook.root}/`)).sort()).toEqual(["Journal", "Journal/deep"]);
  });

  it("reports an unreadable root and goes on with the others", async () => {
    notebook = await tempNotebook({ "a.md": "a" });
    const errors: string[] = [];
    const notes = await listNotebookFiles(notebook.fs, [`${notebook.root}/missing`, "", notebook.root], errors);
    expect(notes.map((note) => note.name)).toEqual(["a.md"]);
    expect(errors).toEqual([`${notebook.root}/missing: No file or folder at ${notebook.root}/missing.`]);
  });
});
