// A notebook in memory whose notes are listed in the order given, for tests
// where the order in which notes are searched decides the outcome.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { browserFilesKey, createBrowserNoteStore } from "../fileAccess/browserNoteStore";

export const orderedRoot = "/nb";

export function orderedNotebook(notes: Record<string, string>): {
  fs: NotebookFs;
  read(relativePath: string): Promise<string>;
} {
  const records = Object.entries(notes).map(([path, content]) => ({ path: `${orderedRoot}/${path}`, content }));
  const data = new Map<string, string>([[browserFilesKey, JSON.stringify(records)]]);
  const storage = {
    getItem: (key: string) => data.get(key) ?? null,
    setItem: (key: string, value: string) => void data.set(key, value),
  };
  const fs = createBrowserNoteStore(storage, orderedRoot);
  return { fs, read: (relativePath) => fs.readTextFile(`${orderedRoot}/${relativePath}`) };
}
