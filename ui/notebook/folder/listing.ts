// Listing the notes and folders of a notebook root. Entries come in the order
// the file system gives them; nothing is sorted here.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { failureText } from "../fileAccess/fileAccess";
import { usableRoots } from "./paths";

export const ignoredFolders = [".claude", ".git", ".obsidian", "node_modules"];
export const ignoredFiles = ["README.md", "CLAUDE.md"];

export interface NoteFile {
  path: string;
  name: string;
}

/**
 * Every note below the folder, depth first. A folder that cannot be read adds
 * "<folder>: <error>" to `errors` (when given) and contributes nothing.
 */
export async function listMarkdownFiles(fs: NotebookFs, folder: string, errors?: string[]): Promise<NoteFile[]> {
  let entries;
  try {
    entries = await fs.readDir(folder);
  } catch (error) {
    errors?.push(`${folder}: ${failureText(error)}`);
    return [];
  }
  const base = folder.replace(/\/+$/, "");
  const notes: NoteFile[] = [];
  for (const entry of entries) {
    if (!entry.name) continue;
    const path = `${base}/${entry.name}`;
    if (entry.isDirectory) {
      if (!ignoredFolders.includes(entry.name)) notes.push(...(await listMarkdownFiles(fs, path, errors)));
    } else if (entry.name.endsWith(".md") && !ignoredFiles.includes(entry.name)) {
      notes.push({ path, name: entry.name });
    }
  }
  return notes;
}

/** The notes of every non-empty root, roots in order. */
export async function listNotebookFiles(
  fs: NotebookFs,
  roots: readonly string[] | string,
  errors?: string[],
): Promise<NoteFile[]> {
  const notes: NoteFile[] = [];
  for (const root of usableRoots(roots)) notes.push(...(await listMarkdownFiles(fs, root, errors)));
  return notes;
}

/** Every folder below the root, depth first, skipping names that begin with "." and ignored folders. */
export async function listSubfolders(fs: NotebookFs, root: string): Promise<string[]> {
  let entries;
  try {
    entries = await fs.readDir(root);
  } catch {
    return [];
  }
  const folders: string[] = [];
  for (const entry of entries) {
    if (!entry.isDirectory || entry.name.startsWith(".") || ignoredFolders.includes(entry.name)) continue;
    const path = `${root}/${entry.name}`;
    folders.push(path, ...(await listSubfolders(fs, path)));
  }
  return folders;
}
