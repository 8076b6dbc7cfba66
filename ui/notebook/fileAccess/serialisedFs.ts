import type { FileBackend, FileEditIo, NotebookFs } from "./fileAccess";

// Key paths so that "a//b" and "a/b/" queue together.
function queueKey(path: string): string {
  return path.replace(/\/+/g, "/").replace(/(.)\/$/, "$1");
}

/**
 * Wraps a backend so that every write and every edit of one path waits for the
 * one before it. Different paths never wait for each other; an edit may open an
 * edit of another path inside it, but never of its own.
 */
export function serialiseWrites(backend: FileBackend): NotebookFs {
  const tails = new Map<string, Promise<unknown>>();

  function exclusive<T>(path: string, job: () => Promise<T>): Promise<T> {
    const key = queueKey(path);
    const previous = tails.get(key) ?? Promise.resolve();
    const run = previous.then(job, job);
    const settled = run.then(
      () => undefined,
      () => undefined,
    );
    tails.set(key, settled);
    void settled.then(() => {
      if (tails.get(key) === settled) tails.delete(key);
    });
    return run;
  }

  return {
    readTextFile: (path) => backend.readTextFile(path),
    exists: (path) => backend.exists(path),
    readDir: (path) => backend.readDir(path),
    mkdir: (path) => backend.mkdir(path),
    rename: (from, to) => backend.rename(from, to),
    readFileBase64: (path) => backend.readFileBase64(path),
    writeTextFile: (path, contents) => exclusive(path, () => backend.writeTextFile(path, contents)),
    editFile<T>(path: string, edit: (io: FileEditIo) => Promise<T>): Promise<T> {
      const io: FileEditIo = {
        read: () => backend.readTextFile(path),
        write: (contents) => backend.writeTextFile(path, contents),
      };
      return exclusive(path, () => edit(io));
    },
  };
}
