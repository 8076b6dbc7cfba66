import { readdir, rm } from "node:fs/promises";
import { afterEach, describe, expect, it } from "vitest";
import type { TempNotebook } from "../testing/tempNotebook";
import { at, tempNotebook } from "../testing/tempNotebook";
import {
  defaultNotebookHome,
  ensureNotebookScaffold,
  scaffoldFolders,
  starterFileContents,
  starterFiles,
} from "./scaffold";

let notebook: TempNotebook;
afterEach(() => notebook.remove());

const now = at("2026-03-04T10:00");

describe("scaffold and starter notes", () => {
  it("gives an empty home the eight folders and sixteen starter notes, and a second start writes nothing", async () => {
    notebook = await tempNotebook();
    const first = await ensureNotebookScaffold(notebook.fs, notebook.root, now);
    expect(first).toHaveLength(16);
    expect((await readdir(notebook.root)).sort()).toEqual([...scaffoldFolders].sort());
    const files = await notebook.snapshot();
    expect(Object.keys(files).filter((path) => /^(Skills|Hats)\//.test(path))).toHaveLength(12);

    const later = at("2026-03-09T10:00");
    expect(await ensureNotebookScaffold(notebook.fs, notebook.root, later)).toEqual([]);
    expect(await notebook.snapshot()).toEqual(files);
  });

  it("keeps a user-edited note and writes a deleted one again", async () => {
    notebook = await tempNotebook({ "Profile/about.md": "my own words" });
    await ensureNotebookScaffold(notebook.fs, notebook.root, now);
    await rm(`${notebook.root}/Rituals/morning.md`);
    expect(await ensureNotebookScaffold(notebook.fs, notebook.root, now)).toEqual([
      `${notebook.root}/Rituals/morning.md`,
    ]);
    expect(await notebook.read("Profile/about.md")).toBe("my own words");
  });

  it("writes the ritual notes in their exact form", () => {
    const morning = starterFiles("/nb/", "2026-03-04").find((file) => file.path === "/nb/Rituals/morning.md");
    expect(morning?.content).toBe(
      "---\ntype: reference\nupdated: 2026-03-04\n---\n\n# Morning Ritual\n\nStart with the most important thing on the agenda today.\nCheck in on anything in progress.\nKeep it to 2-3 minutes.",
    );
  });

  it("gives every starter note frontmatter and no final line break", () => {
    const contents = starterFileContents(now);
    expect(contents).toHaveLength(16);
    for (const content of contents) {
      expect(content.startsWith("---\n")).toBe(true);
      expect(content).toContain("\nupdated: 2026-03-04\n");
      expect(content.endsWith("\n")).toBe(false);
    }
  });

  it("puts the default home in Documents", () => {
    expect(defaultNotebookHome("/home/ada/")).toBe("/home/ada/Documents/Orvel");
  });
});
