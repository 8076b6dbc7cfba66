import { afterEach, describe, expect, it } from "vitest";
import { serialiseWrites } from "../fileAccess/serialisedFs";
import type { TempNotebook } from "../testing/tempNotebook";
import { tempNotebook } from "../testing/tempNotebook";
import { appendToNote, createNoteFolder, moveNote, writeNote } from "./notes";

let notebook: TempNotebook;
afterEach(() => notebook.remove());

describe("path check of every write", () => {
  const refused = ["../x.md", "/tmp/x.md", "~/x.md", "C:/x.md", "a\\b.md", "Journal/./x.md", "Journal/../../x.md"];
  const writers = {
    writeNote: (root: string, path: string) => writeNote(notebook.fs, root, path, "x"),
    appendToNote: (root: string, path: string) => appendToNote(notebook.fs, root, path, "x"),
    createNoteFolder: (root: string, path: string) => createNoteFolder(notebook.fs, root, path),
    moveNote: (root: string, path: string) => moveNote(notebook.fs, root, `${root}/a.md`, path),
  };

  it.each(Object.keys(writers))("%s refuses paths that leave the notebook and writes nothing", async (name) => {
    notebook = await tempNotebook({ "a.md": "keep" });
    const write = writers[name as keyof typeof writers];
    for (const path of refused) {
      await expect(write(notebook.root, path), path).rejects.toThrow("is not a path inside the notebook");
    }
    expect(await notebook.snapshot()).toEqual({ "a.md": "keep" });
  });

  it("refuses an empty path for a note and does nothing for an empty folder path", async () => {
    notebook = await tempNotebook();
    await expect(writeNote(notebook.fs, notebook.root, "", "x")).rejects.toThrow("is not a path inside the notebook");
    await createNoteFolder(notebook.fs, notebook.root, "");
    expect(await notebook.snapshot()).toEqual({});
  });
});

describe("writing and appending", () => {
  it("creates missing folders and replaces an existing note", async () => {
    notebook = await tempNotebook({ "Weekly/old.md": "old" });
    await writeNote(notebook.fs, notebook.root, "Weekly/2026-W10.md", "new");
    await writeNote(notebook.fs, notebook.root, "Weekly/old.md", "replaced");
    expect(await notebook.snapshot()).toEqual({ "Weekly/2026-W10.md": "new", "Weekly/old.md": "replaced" });
  });

  it.each([
    ["a text ending in blank lines", "line one\n\n  \n", "line one\nadded"],
    ["an empty note", "", "added"],
    ["a note with frontmatter", "---\nupdated: 2026-01-01\n---\nx", "---\nupdated: 2026-01-01\n---\nx\nadded"],
  ])("appends to %s", async (_, before, after) => {
    notebook = await tempNotebook({ "n.md": before });
    await appendToNote(notebook.fs, notebook.root, "n.md", "added");
    expect(await notebook.read("n.md")).toBe(after);
  });

  it("appends to a missing note by creating it", async () => {
    notebook = await tempNotebook();
    await appendToNote(notebook.fs, notebook.root, "Profile/about.md", "- fact");
    expect(await notebook.read("Profile/about.md")).toBe("- fact");
  });

  it("never replaces a note that exists but cannot be read", async () => {
    notebook = await tempNotebook({ "n.md": "precious" });
    const unreadable = serialiseWrites({
      ...notebook.fs,
      readTextFile: async () => {
        throw new Error("Permission denied.");
      },
    });
    await expect(appendToNote(unreadable, notebook.root, "n.md", "x")).rejects.toThrow("Permission denied.");
    expect(await notebook.read("n.md")).toBe("precious");
  });
});

describe("moveNote", () => {
  it("moves into a new folder, and refuses to move onto an existing note", async () => {
    notebook = await tempNotebook({ "Journal/a.md": "A", "Journal/b.md": "B" });
    const from = `${notebook.root}/Journal/a.md`;
    await expect(moveNote(notebook.fs, notebook.root, from, "Journal/b.md")).rejects.toThrow(
      "There is already a note called “Journal/b.md” there.",
    );
    expect(await moveNote(notebook.fs, notebook.root, from, "Journal/a.md")).toBe(from);
    expect(await moveNote(notebook.fs, `${notebook.root}/`, from, "Projects/x/a.md")).toBe(
      `${notebook.root}/Projects/x/a.md`,
    );
    expect(await notebook.snapshot()).toEqual({ "Journal/b.md": "B", "Projects/x/a.md": "A" });
  });
});
