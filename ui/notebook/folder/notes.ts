// Writing, appending, reading and moving notes. Every write checks its relative
// path first, so nothing outside the notebook can be written through a note name.
import type { FileEditIo, NotebookFs } from "../fileAccess/fileAccess";
import type { JournalEntry } from "./documents";
import { journalEntries, systemFolders } from "./documents";
import { listNotebookFiles, listSubfolders } from "./listing";
import { assertSafeRelativePath, joinPath, parentOf, relativeTo, trimTrailingSlash } from "./paths";

export interface NoteText {
  path: string;
  content: string;
}

/** Creates the parent folder of a file; a failure is left to the write that follows. */
export async function ensureParentFolder(fs: NotebookFs, path: string): Promise<void> {
  const parent = parentOf(path);
  if (!parent) return;
  try {
    await fs.mkdir(parent);
  } catch {
    // The write after this reports the problem if the folder is really missing.
  }
}

/**
 * The file's text, or "" when it does not exist. A file that exists but cannot
 * be read is an error: treating it as empty would overwrite the user's note.
 */
export async function readOrEmpty(fs: NotebookFs, io: FileEditIo, path: string): Promise<string> {
  try {
    return await io.read();
  } catch (error) {
    if (await fs.exists(path).catch(() => false)) throw error;
    return "";
  }
}

/** Writes a whole note below the home, creating its folder. */
export async function writeNote(fs: NotebookFs, home: string, relativePath: string, content: string): Promise<void> {
  assertSafeRelativePath(relativePath);
  const path = joinPath(home, relativePath);
  await ensureParentFolder(fs, path);
  await fs.writeTextFile(path, content);
}

/** The existing text without trailing white space, "\n" and the line; the line alone for an empty text. */
export function appendedText(existing: string, line: string): string {
  const kept = existing.trimEnd();
  return kept === "" ? line : `${kept}\n${line}`;
}

/** Appends one line to a note (no final line break); the frontmatter is left alone. */
export async function appendToNote(fs: NotebookFs, home: string, relativePath: string, line: string): Promise<void> {
  assertSafeRelativePath(relativePath);
  const path = joinPath(home, relativePath);
  await ensureParentFolder(fs, path);
  await fs.editFile(path, async (io) => io.write(appendedText(await readOrEmpty(fs, io, path), line)));
}

/** Every readable note below the root with its text. */
export async function readAllNotes(fs: NotebookFs, root: string): Promise<NoteText[]> {
  if (!root.trim()) return [];
  const notes: NoteText[] = [];
  for (const file of await listNotebookFiles(fs, root)) {
    try {
      notes.push({ path: file.path, content: await fs.readTextFile(file.path) });
    } catch {
      // An unreadable note is left out of every loader.
    }
  }
  return notes;
}

/** Writes a note below the root and answers its absolute path. */
export async function saveNote(fs: NotebookFs, root: string, relativePath: string, content: string): Promise<string> {
  await writeNote(fs, root, relativePath, content);
  return joinPath(root, relativePath);
}

/** Whether a relative folder path belongs to the journal (not the companion's mind). */
export function isJournalFolder(relativePath: string): boolean {
  const first = relativePath.split("/")[0] ?? "";
  return first !== "" && !systemFolders.includes(first);
}

/** The journal folders below the root, relative to it. */
export async function listJournalFolders(fs: NotebookFs, root: string): Promise<string[]> {
  if (!root.trim()) return [];
  const base = trimTrailingSlash(root);
  return (await listSubfolders(fs, base)).map((folder) => relativeTo(base, folder) ?? "").filter(isJournalFolder);
}

/** Creates a folder below the root; the path must pass the same check as a note's. */
export async function createNoteFolder(fs: NotebookFs, root: string, relativePath: string): Promise<void> {
  if (!root || !relativePath) return;
  assertSafeRelativePath(relativePath);
  await fs.mkdir(joinPath(root, relativePath));
}

export function noteAlreadyThereMessage(relativePath: string): string {
  return `There is already a note called “${relativePath}” there.`;
}

/** Moves a note to a new path below the root and answers the new path. */
export async function moveNote(
  fs: NotebookFs,
  root: string,
  fromPath: string,
  toRelativePath: string,
): Promise<string> {
  assertSafeRelativePath(toRelativePath);
  const target = joinPath(root, toRelativePath);
  if (target === fromPath) return fromPath;
  if (await fs.exists(target)) throw new Error(noteAlreadyThereMessage(toRelativePath));
  await ensureParentFolder(fs, target);
  await fs.rename(fromPath, target);
  return target;
}

/** The journal entries of the root, newest first. */
export async function loadJournalEntries(fs: NotebookFs, root: string): Promise<JournalEntry[]> {
  return journalEntries(root, await readAllNotes(fs, root));
}
