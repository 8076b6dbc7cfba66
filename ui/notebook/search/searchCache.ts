// The search documents of the home, read once per notebook version: typing
// only filters them in memory. Only the home is searched, never the external
// notebook path.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { readAllNotes } from "../folder/notes";
import type { SearchDocument } from "./searchDocument";
import { searchDocuments } from "./searchDocument";

export type SearchDocumentLoader = (
  fs: NotebookFs,
  home: string,
  notebookVersion: number,
  now?: Date,
) => Promise<SearchDocument[]>;

/**
 * A loader that keeps one answer, under the key home + "#" + version. A
 * second call with the same key, even while the first still reads, answers
 * the same list; a failed read is not kept.
 */
export function createSearchDocumentCache(): SearchDocumentLoader {
  let cached: { key: string; documents: Promise<SearchDocument[]> } | undefined;
  return (fs, home, notebookVersion, now = new Date()) => {
    if (!home.trim()) return Promise.resolve([]);
    const key = `${home}#${notebookVersion}`;
    if (cached?.key === key) return cached.documents;
    const documents = readAllNotes(fs, home).then((notes) => searchDocuments(home, notes, now));
    const entry = { key, documents };
    cached = entry;
    documents.catch(() => {
      if (cached === entry) cached = undefined;
    });
    return documents;
  };
}

/** The app's loader of search documents. */
export const loadSearchDocuments: SearchDocumentLoader = createSearchDocumentCache();
