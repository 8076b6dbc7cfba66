// Node's file system behind the notebook's file access, for Vitest, the CLI and
// the benchmark. It is not exported from the feature's index so that the web
// bundle never pulls in Node modules.
import { promises as fsp } from "node:fs";
import type { FileBackend, NotebookFs } from "./fileAccess";
import { serialiseWrites } from "./serialisedFs";

// Plain sentences for the failures a user meets; anything else keeps Node's text.
function plainError(error: unknown, path: string): Error {
  const code = (error as NodeJS.ErrnoException | undefined)?.code;
  switch (code) {
    case "ENOENT":
      return new Error(`No file or folder at ${path}.`);
    case "EACCES":
    case "EPERM":
      return new Error(`Permission denied for ${path}.`);
    case "EISDIR":
      return new Error(`${path} is a folder, not a file.`);
    case "ENOTDIR":
      return new Error(`${path} is not a folder.`);
    default:
      return error instanceof Error ? error : new Error(String(error));
  }
}

async function guarded<T>(path: string, job: () => Promise<T>): Promise<T> {
  try {
    return await job();
  } catch (error) {
    throw plainError(error, path);
  }
}

const nodeBackend: FileBackend = {
  readTextFile: (path) => guarded(path, () => fsp.readFile(path, "utf8")),
  writeTextFile: (path, contents) => guarded(path, () => fsp.writeFile(path, contents, "utf8")),
  mkdir: (path) => guarded(path, async () => void (await fsp.mkdir(path, { recursive: true }))),
  exists: async (path) => {
    try {
      await fsp.lstat(path);
      return true;
    } catch {
      return false;
    }
  },
  readDir: (path) =>
    guarded(path, async () => {
      const entries = await fsp.readdir(path, { withFileTypes: true });
      // A symbolic link is listed as a file, never followed as a folder, so a
      // link loop cannot make a listing run forever.
      return entries.map((entry) => ({ name: entry.name, isDirectory: entry.isDirectory() }));
    }),
  rename: (from, to) => guarded(from, () => fsp.rename(from, to)),
  readFileBase64: (path) => guarded(path, async () => (await fsp.readFile(path)).toString("base64")),
};

/** A fresh Node file access with its own write queue. */
export function createNodeFileAccess(): NotebookFs {
  return serialiseWrites(nodeBackend);
}
