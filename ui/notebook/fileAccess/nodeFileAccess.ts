// Node's file system behind the notebook's file access, for Vitest, the CLI and
// the benchmark. It is not exported from the feature's index so that the web
// bundle never pulls in Node modules.
//
// The calls are Node's synchronous ones behind promises: each answer still
// arrives asynchronously, but one read costs a single system call instead of
// several thread-pool round trips, which makes reading a large notebook about
// ten times faster. Nothing else runs in these processes that blocking would hold up.
import { lstatSync, mkdirSync, readdirSync, readFileSync, renameSync, writeFileSync } from "node:fs";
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

async function guarded<T>(path: string, job: () => T): Promise<T> {
  try {
    return job();
  } catch (error) {
    throw plainError(error, path);
  }
}

const nodeBackend: FileBackend = {
  readTextFile: (path) => guarded(path, () => readFileSync(path, "utf8")),
  writeTextFile: (path, contents) => guarded(path, () => writeFileSync(path, contents, "utf8")),
  mkdir: (path) => guarded(path, () => void mkdirSync(path, { recursive: true })),
  exists: async (path) => {
    try {
      lstatSync(path);
      return true;
    } catch {
      return false;
    }
  },
  readDir: (path) =>
    guarded(path, () =>
      // A symbolic link is listed as a file, never followed as a folder, so a
      // link loop cannot make a listing run forever.
      readdirSync(path, { withFileTypes: true }).map((entry) => ({
        name: entry.name,
        isDirectory: entry.isDirectory(),
      })),
    ),
  rename: (from, to) => guarded(from, () => renameSync(from, to)),
  readFileBase64: (path) => guarded(path, () => readFileSync(path).toString("base64")),
};

/** A fresh Node file access with its own write queue. */
export function createNodeFileAccess(): NotebookFs {
  return serialiseWrites(nodeBackend);
}
