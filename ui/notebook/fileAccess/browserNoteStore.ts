// The notebook of a plain browser page (outside the application window): notes
// live in local storage as {path, content} records under absolute paths, and
// folders the user created as paths relative to the notebook root.
import type { FileBackend, NotebookDirEntry, NotebookFs } from "./fileAccess";
import { serialiseWrites } from "./serialisedFs";

export const browserFilesKey = "orvel:notebook-files";
export const browserFoldersKey = "orvel:notebook-folders";

/** The part of the Web Storage API the store needs. */
export interface KeyValueStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export interface StoredNote {
  path: string;
  content: string;
}

export const noteNoLongerThereMessage = "That note is no longer in your notebook.";

function readList(storage: KeyValueStorage, key: string): unknown[] {
  try {
    const parsed: unknown = JSON.parse(storage.getItem(key) ?? "[]");
    return Array.isArray(parsed) ? parsed : [];
  } catch {
    return [];
  }
}

function readNotes(storage: KeyValueStorage): StoredNote[] {
  return readList(storage, browserFilesKey).filter(
    (entry): entry is StoredNote =>
      typeof entry === "object" &&
      entry !== null &&
      typeof (entry as StoredNote).path === "string" &&
      typeof (entry as StoredNote).content === "string",
  );
}

function readFolders(storage: KeyValueStorage): string[] {
  return readList(storage, browserFoldersKey).filter((entry): entry is string => typeof entry === "string");
}

function trimSlash(path: string): string {
  return path.replace(/\/+$/, "");
}

/**
 * A note store over local storage. A failed write (a full storage) is reported
 * to the caller: a note that was not saved must not look saved.
 */
export function createBrowserNoteStore(storage: KeyValueStorage, root: string): NotebookFs {
  const home = trimSlash(root);

  function save(key: string, value: unknown): void {
    try {
      storage.setItem(key, JSON.stringify(value));
    } catch {
      throw new Error("The browser's note storage is full, so the change was not saved.");
    }
  }

  function folderPaths(): string[] {
    return readFolders(storage).map((relative) => `${home}/${relative}`);
  }

  function isFolder(path: string): boolean {
    const dir = trimSlash(path);
    if (dir === home) return true;
    const prefix = `${dir}/`;
    return (
      folderPaths().some((folder) => folder === dir || folder.startsWith(prefix)) ||
      readNotes(storage).some((note) => note.path.startsWith(prefix))
    );
  }

  const backend: FileBackend = {
    async readTextFile(path) {
      const note = readNotes(storage).find((entry) => entry.path === path);
      if (!note) throw new Error(`No note at ${path}.`);
      return note.content;
    },
    async writeTextFile(path, contents) {
      const notes = readNotes(storage);
      const index = notes.findIndex((entry) => entry.path === path);
      if (index >= 0) notes[index] = { path, content: contents };
      else notes.push({ path, content: contents });
      save(browserFilesKey, notes);
    },
    async mkdir(path) {
      const dir = trimSlash(path);
      if (!dir.startsWith(`${home}/`)) return;
      const relative = dir.slice(home.length + 1);
      const folders = readFolders(storage);
      if (!folders.includes(relative)) save(browserFoldersKey, [...folders, relative]);
    },
    async exists(path) {
      return readNotes(storage).some((entry) => entry.path === path) || isFolder(path);
    },
    async readDir(path) {
      const dir = trimSlash(path);
      if (!isFolder(dir)) throw new Error(`No folder at ${path}.`);
      const prefix = `${dir}/`;
      const entries = new Map<string, NotebookDirEntry>();
      const add = (rest: string) => {
        const slash = rest.indexOf("/");
        const name = slash < 0 ? rest : rest.slice(0, slash);
        if (name && !entries.get(name)?.isDirectory) entries.set(name, { name, isDirectory: slash >= 0 });
      };
      for (const note of readNotes(storage)) if (note.path.startsWith(prefix)) add(note.path.slice(prefix.length));
      for (const folder of folderPaths()) if (folder.startsWith(prefix)) add(`${folder.slice(prefix.length)}/`);
      return [...entries.values()];
    },
    async rename(from, to) {
      const notes = readNotes(storage);
      const note = notes.find((entry) => entry.path === from);
      if (!note) throw new Error(noteNoLongerThereMessage);
      note.path = to;
      save(browserFilesKey, notes);
    },
    async readFileBase64() {
      throw new Error("Images can only be read inside the application window.");
    },
  };
  return serialiseWrites(backend);
}
