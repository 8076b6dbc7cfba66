import { describe, expect, it } from "vitest";
import { appendToNote, listMarkdownFiles, moveNote, readAllNotes, saveNote } from "../index";
import type { FileBackend } from "./fileAccess";
import { browserFilesKey, browserFoldersKey, createBrowserNoteStore } from "./browserNoteStore";
import type { KeyValueStorage } from "./browserNoteStore";
import { serialiseWrites } from "./serialisedFs";

function memoryStorage(initial: Record<string, unknown> = {}): KeyValueStorage & { data: Map<string, string> } {
  const data = new Map(Object.entries(initial).map(([key, value]) => [key, JSON.stringify(value)]));
  return {
    data,
    getItem: (key) => data.get(key) ?? null,
    setItem: (key, value) => void data.set(key, value),
  };
}

// A backend whose reads and writes take turns with the event loop, so that
// interleaving edits would lose each other without the write queue.
function slowMemoryBackend(): FileBackend & { files: Map<string, string> } {
  const files = new Map<string, string>();
  const pause = () => new Promise((resolve) => setTimeout(resolve, 1));
  return {
    files,
    async readTextFile(path) {
      await pause();
      const text = files.get(path);
      if (text === undefined) throw new Error(`No file at ${path}.`);
      return text;
    },
    async writeTextFile(path, contents) {
      await pause();
      files.set(path, contents);
    },
    mkdir: async () => undefined,
    exists: async (path) => files.has(path),
    readDir: async () => [],
    rename: async () => undefined,
    readFileBase64: async () => "",
  };
}

describe("serialised writes", () => {
  it("keeps both of two edits that run at once on one note", async () => {
    const backend = slowMemoryBackend();
    const fs = serialiseWrites(backend);
    await Promise.all([
      appendToNote(fs, "/home", "Journal/inbox.md", "- [ ] first"),
      appendToNote(fs, "/home", "Journal/inbox.md", "- [ ] second"),
      appendToNote(fs, "/home", "Journal/inbox.md", "- [ ] third"),
    ]);
    expect(backend.files.get("/home/Journal/inbox.md")).toBe("- [ ] first\n- [ ] second\n- [ ] third");
  });

  it("goes on with the next edit after one failed", async () => {
    const fs = serialiseWrites(slowMemoryBackend());
    const failing = fs.editFile("/a.md", async () => {
      throw new Error("boom");
    });
    const next = fs.editFile("/a.md", async (io) => io.write("kept"));
    await expect(failing).rejects.toThrow("boom");
    await next;
    expect(await fs.readTextFile("/a.md")).toBe("kept");
  });
});

describe("browser note store", () => {
  it("lists stored notes and folders below the root as a folder tree", async () => {
    const storage = memoryStorage({
      [browserFilesKey]: [
        { path: "/nb/Journal/a.md", content: "A" },
        { path: "/nb/Journal/deep/b.md", content: "B" },
        { path: "/elsewhere/c.md", content: "C" },
        { path: 42, content: "ignored" },
      ],
      [browserFoldersKey]: ["Ideas"],
    });
    const fs = createBrowserNoteStore(storage, "/nb/");
    expect(await fs.readDir("/nb")).toEqual([
      { name: "Journal", isDirectory: true },
      { name: "Ideas", isDirectory: true },
    ]);
    expect((await listMarkdownFiles(fs, "/nb")).map((note) => note.path)).toEqual([
      "/nb/Journal/a.md",
      "/nb/Journal/deep/b.md",
    ]);
    expect(await readAllNotes(fs, "/nb")).toHaveLength(2);
  });

  it("saves, moves and refuses moves as the window does", async () => {
    const storage = memoryStorage();
    const fs = createBrowserNoteStore(storage, "/nb");
    const path = await saveNote(fs, "/nb", "Journal/idea.md", "text");
    await saveNote(fs, "/nb", "Journal/other.md", "other");
    await expect(moveNote(fs, "/nb", path, "Journal/other.md")).rejects.toThrow(
      "There is already a note called “Journal/other.md” there.",
    );
    expect(await moveNote(fs, "/nb", path, "Projects/idea.md")).toBe("/nb/Projects/idea.md");
    await expect(moveNote(fs, "/nb", path, "Projects/again.md")).rejects.toThrow(
      "That note is no longer in your notebook.",
    );
    expect(JSON.parse(storage.data.get(browserFilesKey) ?? "[]")).toEqual([
      { path: "/nb/Projects/idea.md", content: "text" },
      { path: "/nb/Journal/other.md", content: "other" },
    ]);
  });

  it("reports a full storage instead of pretending the note was saved", async () => {
    const storage: KeyValueStorage = {
      getItem: () => null,
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
    };
    await expect(saveNote(createBrowserNoteStore(storage, "/nb"), "/nb", "a.md", "x")).rejects.toThrow(
      "The browser's note storage is full, so the change was not saved.",
    );
  });

  it("reads broken stored lists as empty", async () => {
    const storage = memoryStorage();
    storage.data.set(browserFilesKey, "{not json");
    expect(await readAllNotes(createBrowserNoteStore(storage, "/nb"), "/nb")).toEqual([]);
  });
});
