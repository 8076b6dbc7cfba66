// The folder scaffold and the starter notes of a notebook home, ensured at
// every start. Existing notes are never overwritten, so a user's edits survive
// and a deleted starter note comes back at the next start.
import { localDate } from "../dates/dates";
import type { NotebookFs } from "../fileAccess/fileAccess";
import { defaultHatFiles } from "../starter/hats";
import { profileAndRitualFiles } from "../starter/profileAndRituals";
import { defaultSkillFiles } from "../starter/skills";
import { ensureParentFolder } from "./notes";
import { joinPath, trimTrailingSlash } from "./paths";

export const scaffoldFolders = ["Profile", "Memory", "Journal", "Projects", "Rituals", "Skills", "Sources", "Hats"];

export interface StarterFile {
  path: string;
  content: string;
}

/** The notebook home a fresh install uses: "<user home>/Documents/Orvel". */
export function defaultNotebookHome(userHome: string): string {
  return `${trimTrailingSlash(userHome)}/Documents/Orvel`;
}

/** Profile, the three rituals, the nine skills and the three hats, stamped with the date. */
export function starterFiles(home: string, date: string): StarterFile[] {
  return [...profileAndRitualFiles(date), ...defaultSkillFiles(date), ...defaultHatFiles(date)].map((note) => ({
    path: joinPath(home, note.relativePath),
    content: note.content,
  }));
}

/** The starter texts of today, in order; the sync client hashes them. */
export function starterFileContents(now: Date = new Date()): string[] {
  return starterFiles("", localDate(now)).map((file) => file.content);
}

/**
 * Writes each starter note that does not exist yet and answers the paths it
 * wrote; a failed write is left for the next start.
 */
export async function writeMissingStarterFiles(
  fs: NotebookFs,
  home: string,
  now: Date = new Date(),
): Promise<string[]> {
  const written: string[] = [];
  for (const file of starterFiles(home, localDate(now))) {
    const present = await fs.exists(file.path).catch(() => false);
    if (present) continue;
    await ensureParentFolder(fs, file.path);
    const wrote = await fs.writeTextFile(file.path, file.content).then(
      () => true,
      () => false,
    );
    if (wrote) written.push(file.path);
  }
  return written;
}

/** Creates the home and its scaffold folders, then the missing starter notes (answered); never fails. */
export async function ensureNotebookScaffold(fs: NotebookFs, home: string, now: Date = new Date()): Promise<string[]> {
  if (!home.trim()) return [];
  for (const folder of ["", ...scaffoldFolders]) {
    await fs.mkdir(folder ? joinPath(home, folder) : trimTrailingSlash(home)).catch(() => undefined);
  }
  return writeMissingStarterFiles(fs, home, now);
}
