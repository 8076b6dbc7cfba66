// A notebook folder in a fresh temporary directory, built from a record of
// root-relative paths and texts, for tests that read and write real files.
import { mkdtemp, mkdir, readFile, rm, writeFile, readdir } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import type { NotebookFs } from "../fileAccess/fileAccess";
import { createNodeFileAccess } from "../fileAccess/nodeFileAccess";

export interface TempNotebook {
  root: string;
  fs: NotebookFs;
  read(relativePath: string): Promise<string>;
  write(relativePath: string, content: string): Promise<void>;
  /** Every file below the root as root-relative path → text. */
  snapshot(): Promise<Record<string, string>>;
  remove(): Promise<void>;
}

export async function tempNotebook(files: Record<string, string> = {}): Promise<TempNotebook> {
  const root = await mkdtemp(join(tmpdir(), "pelmora-notebook-"));
  const write = async (relativePath: string, content: string) => {
    const path = join(root, relativePath);
    await mkdir(dirname(path), { recursive: true });
    await writeFile(path, content, "utf8");
  };
  for (const [relativePath, content] of Object.entries(files)) await write(relativePath, content);

  const snapshot = async () => {
    const result: Record<string, string> = {};
    const walk = async (dir: string, prefix: string) => {
      for (const entry of await readdir(dir, { withFileTypes: true })) {
        const relative = prefix ? `${prefix}/${entry.name}` : entry.name;
        if (entry.isDirectory()) await walk(join(dir, entry.name), relative);
        else result[relative] = await readFile(join(dir, entry.name), "utf8");
      }
    };
    await walk(root, "");
    return result;
  };

  return {
    root,
    fs: createNodeFileAccess(),
    read: (relativePath) => readFile(join(root, relativePath), "utf8"),
    write,
    snapshot,
    remove: () => rm(root, { recursive: true, force: true }),
  };
}

/** Task ids are random: tests compare texts with every "^t-xxxxxx" written as "^t-ID". */
export function maskIds(text: string): string {
  return text.replace(/\^t-[a-z0-9]{6}\b/g, "^t-ID");
}

/** A local moment, as the CLI's --now reads it. */
export function at(localTime: string): Date {
  return new Date(localTime);
}
