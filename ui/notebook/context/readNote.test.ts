import { mkdir, mkdtemp, realpath, rm, symlink, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterEach, describe, expect, it } from "vitest";
import type { TempNotebook } from "../testing/tempNotebook";
import { tempNotebook } from "../testing/tempNotebook";
import { validateNotePath } from "./notePath";
import { readNotebookNote, truncationNotice } from "./readNote";

let notebook: TempNotebook | undefined;
let outside: string | undefined;
afterEach(async () => {
  await notebook?.remove();
  if (outside) await rm(outside, { recursive: true, force: true });
  notebook = undefined;
  outside = undefined;
});

const services = { realpath: (path: string) => realpath(path) };

describe("note path rules", () => {
  it.each([
    ["", "no path was given — pass a notebook-relative path like Profile/about.md."],
    ["  ", "no path was given — pass a notebook-relative path like Profile/about.md."],
    ["Journal\\x.md", '"Journal\\x.md" isn\'t a notebook path — use forward slashes, relative to the notebook root.'],
    [
      "/etc/passwd",
      '"/etc/passwd" is an absolute path — read_note only reads notebook-relative paths like Profile/about.md.',
    ],
    [
      "~/notes.md",
      '"~/notes.md" is an absolute path — read_note only reads notebook-relative paths like Profile/about.md.',
    ],
    [
      "C:notes.md",
      '"C:notes.md" is an absolute path — read_note only reads notebook-relative paths like Profile/about.md.',
    ],
    ["./", '"./" doesn\'t name a note.'],
    [
      "Journal/../Profile/about.md",
      '"Journal/../Profile/about.md" walks outside the notebook — pass a plain relative path with no "..".',
    ],
    [".git/config.md", '".git/config.md" is in a folder that isn\'t part of the notebook.'],
    ["notes.txt", '"notes.txt" isn\'t a markdown note — read_note only reads .md files.'],
    ["README", '"README.md" isn\'t a readable notebook note.'],
    ["Journal/CLAUDE.md", '"CLAUDE.md" isn\'t a readable notebook note.'],
  ])("refuses %j", (path, message) => {
    expect(validateNotePath(path)).toEqual({ ok: false, message });
  });

  it.each([
    ["about", { clean: "about.md", basename: "about.md", exact: false }],
    ["./Profile//about", { clean: "Profile/about.md", basename: "about.md", exact: true }],
    [" Journal/2026.03.04.md ", { clean: "Journal/2026.03.04.md", basename: "2026.03.04.md", exact: true }],
  ])("accepts %j", (path, expected) => {
    expect(validateNotePath(path)).toEqual({ ok: true, ...expected });
  });
});

describe("reading a note", () => {
  it("finds a bare name when it is the only note of that name, and refuses an ambiguous one", async () => {
    notebook = await tempNotebook({
      "Profile/about.md": "About me",
      "Journal/idea.md": "one",
      "Projects/idea.md": "two",
    });
    const roots = [notebook.root];
    expect(await readNotebookNote(notebook.fs, roots, "about", services)).toEqual({
      displayPath: "Profile/about.md",
      content: "About me",
      truncated: false,
    });
    await expect(readNotebookNote(notebook.fs, roots, "idea.md", services)).rejects.toThrow(
      '"idea.md" is ambiguous — 2 notes share that name: Journal/idea.md, Projects/idea.md. Call read_note again with the full path you want.',
    );
    await expect(readNotebookNote(notebook.fs, roots, "nothing", services)).rejects.toThrow(
      'no note named "nothing.md" in the notebook. Use a path from the notebook context.',
    );
  });

  it("tries each root in order for a path and names the missing one", async () => {
    notebook = await tempNotebook({ "home/Journal/a.md": "home copy", "ext/Journal/b.md": "external" });
    const roots = [join(notebook.root, "home"), "", join(notebook.root, "ext")];
    expect(await readNotebookNote(notebook.fs, roots, "Journal/b.md", services)).toMatchObject({
      displayPath: "Journal/b.md",
      content: "external",
    });
    await expect(readNotebookNote(notebook.fs, roots, "Journal/c", services)).rejects.toThrow(
      'no note at "Journal/c.md" in the notebook. Paths come from the notebook context — use one shown there, e.g. Profile/about.md.',
    );
    await expect(readNotebookNote(notebook.fs, ["", join(notebook.root, "gone")], "a", services)).rejects.toThrow(
      "no notebook is configured to read from.",
    );
  });

  it("cuts a note of 60,000 characters to 50,000 with the notice", async () => {
    notebook = await tempNotebook({ "Journal/long.md": "y".repeat(60_000) });
    const read = await readNotebookNote(notebook.fs, [notebook.root], "Journal/long.md", services);
    expect(read.truncated).toBe(true);
    expect(read.content).toBe(`${"y".repeat(50_000)}${truncationNotice}`);
  });

  it("refuses a link that leads out of the notebook and reads a link between notes", async () => {
    notebook = await tempNotebook({ "Profile/about.md": "About me" });
    outside = await mkdtemp(join(tmpdir(), "pelmora-outside-"));
    await writeFile(join(outside, "secret.md"), "not for the model");
    await mkdir(join(outside, "folder"));
    await writeFile(join(outside, "folder", "deep.md"), "also not");
    await symlink(join(outside, "secret.md"), join(notebook.root, "Profile", "leak.md"));
    await symlink(join(outside, "folder"), join(notebook.root, "Linked"));
    await symlink(join(notebook.root, "Profile", "about.md"), join(notebook.root, "alias.md"));
    const roots = [notebook.root];

    for (const [path, clean] of [
      ["Profile/leak.md", "Profile/leak.md"],
      ["leak", "leak.md"],
      ["Linked/deep", "Linked/deep.md"],
    ]) {
      await expect(readNotebookNote(notebook.fs, roots, path, services)).rejects.toThrow(
        `"${clean}" resolves to a file outside the notebook and can't be read.`,
      );
    }
    expect(await readNotebookNote(notebook.fs, roots, "alias", services)).toEqual({
      displayPath: "alias.md",
      content: "About me",
      truncated: false,
    });
  });

  it("reads through a notebook root that is itself a link", async () => {
    notebook = await tempNotebook({ "real/Journal/day.md": "today" });
    await symlink(join(notebook.root, "real"), join(notebook.root, "link"));
    const read = await readNotebookNote(notebook.fs, [join(notebook.root, "link")], "Journal/day.md", services);
    expect(read).toEqual({ displayPath: "Journal/day.md", content: "today", truncated: false });
  });

  it("refuses a path before touching the disk", async () => {
    const untouched = { realpath: () => Promise.reject(new Error("must not be called")) };
    notebook = await tempNotebook({});
    await expect(readNotebookNote(notebook.fs, [notebook.root], "../x.md", untouched)).rejects.toThrow("walks outside");
  });
});
