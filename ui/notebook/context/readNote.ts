// One note read for the companion, by notebook-relative path or bare name.
// Links are resolved before anything is read, and the resolved file must lie
// inside a resolved notebook root: a link in the notebook that points
// elsewhere on the disk is refused rather than followed.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { fileNameOf, relativeTo, usableRoots } from "../folder/paths";
import { listNotebookFiles } from "../folder/listing";
import { validateNotePath } from "./notePath";

export interface NoteRead {
  /** The path relative to the first root that holds the note, else its file name. */
  displayPath: string;
  content: string;
  truncated: boolean;
}

export interface NoteReadServices {
  /** The canonical path with every link, "." and ".." resolved; rejects for a missing path. */
  realpath(path: string): Promise<string>;
  /** Reads the resolved note; the notebook's own file access when not given. */
  readTextFile?(path: string): Promise<string>;
}

export const noteReadCharLimit = 50_000;

export const truncationNotice =
  "\n\n[… truncated — this note exceeds 50KB; the first 50,000 characters are shown. Ask the user, or read a more specific note, if you need the rest.]";

// Paths compare with "/" only and no trailing "/".
function comparable(path: string): string {
  return path.replace(/\\/g, "/").replace(/\/+$/, "");
}

async function resolves(services: NoteReadServices, path: string): Promise<string | undefined> {
  try {
    return comparable(await services.realpath(path));
  } catch {
    return undefined;
  }
}

function displayPathOf(roots: readonly string[], path: string): string {
  for (const root of roots) {
    const relative = relativeTo(root, path);
    if (relative !== undefined) return relative;
  }
  return fileNameOf(path);
}

/** Reads one markdown note inside the roots; rejects with the sentence the model sees. */
export async function readNotebookNote(
  fs: NotebookFs,
  roots: readonly string[],
  path: string | undefined | null,
  services: NoteReadServices,
): Promise<NoteRead> {
  const check = validateNotePath(path);
  if (!check.ok) throw new Error(check.message);
  const { clean, basename, exact } = check;
  const usable = usableRoots(roots);

  const canonicalRoots: string[] = [];
  for (const root of usable) {
    const canonical = await resolves(services, root);
    if (canonical !== undefined) canonicalRoots.push(canonical);
  }
  if (canonicalRoots.length === 0) throw new Error("no notebook is configured to read from.");

  let found: string | undefined;
  if (exact) {
    for (const root of usable) {
      const candidate = `${root}/${clean}`;
      if ((await resolves(services, candidate)) !== undefined) {
        found = candidate;
        break;
      }
    }
    if (found === undefined) {
      throw new Error(
        `no note at "${clean}" in the notebook. Paths come from the notebook context — use one shown there, e.g. Profile/about.md.`,
      );
    }
  } else {
    const matches = (await listNotebookFiles(fs, usable)).filter((file) => file.name === basename);
    if (matches.length === 0) {
      throw new Error(`no note named "${basename}" in the notebook. Use a path from the notebook context.`);
    }
    if (matches.length > 1) {
      const paths = matches.map((file) => displayPathOf(usable, file.path)).sort();
      throw new Error(
        `"${basename}" is ambiguous — ${matches.length} notes share that name: ${paths.join(", ")}. Call read_note again with the full path you want.`,
      );
    }
    found = matches[0]?.path ?? "";
  }

  const canonical = await resolves(services, found);
  if (canonical === undefined) throw new Error(`could not resolve "${clean}".`);
  const inside = canonicalRoots.some((root) => canonical === root || canonical.startsWith(`${root}/`));
  if (!inside) throw new Error(`"${clean}" resolves to a file outside the notebook and can't be read.`);

  // The resolved path is read, not the one asked for, so the file checked is the file read.
  const text = await (services.readTextFile ?? ((file: string) => fs.readTextFile(file)))(canonical);
  const truncated = text.length > noteReadCharLimit;
  return {
    displayPath: displayPathOf(usable, found),
    content: truncated ? `${text.slice(0, noteReadCharLimit)}${truncationNotice}` : text,
    truncated,
  };
}
