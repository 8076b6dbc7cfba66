// The notebook's file access inside the application window, over the host's
// file-system service, and the choice between it and the browser note store.
// This is the only notebook file that knows the host bridge exists.
import { isDesktopApp } from "../../shell/bridge";
import { hostFs, hostPath } from "../../shell/hostFs";
import { defaultNotebookHome } from "../folder/scaffold";
import { createBrowserNoteStore } from "./browserNoteStore";
import type { FileBackend, NotebookFs } from "./fileAccess";
import { asError } from "./fileAccess";
import { serialiseWrites } from "./serialisedFs";

// The host rejects with its sentence as a plain string; the model works with Errors.
async function hostCall<T>(call: () => Promise<T>): Promise<T> {
  try {
    return await call();
  } catch (reason) {
    throw asError(reason);
  }
}

const hostBackend: FileBackend = {
  readTextFile: (path) => hostCall(() => hostFs.readTextFile(path)),
  writeTextFile: (path, contents) => hostCall(async () => void (await hostFs.writeTextFile(path, contents))),
  mkdir: (path) => hostCall(async () => void (await hostFs.mkdir(path, true))),
  exists: (path) => hostCall(() => hostFs.exists(path)),
  readDir: (path) =>
    hostCall(async () =>
      (await hostFs.readDir(path)).map((entry) => ({ name: entry.name, isDirectory: entry.isDirectory })),
    ),
  rename: (from, to) => hostCall(async () => void (await hostFs.rename(from, to))),
  readFileBase64: (path) => hostCall(() => hostFs.readFileBase64(path)),
};

let hostAccess: NotebookFs | undefined;
const browserStores = new Map<string, NotebookFs>();

/** The host-backed file access; one write queue for the whole page. */
export function hostFileAccess(): NotebookFs {
  hostAccess ??= serialiseWrites(hostBackend);
  return hostAccess;
}

/**
 * The file access for a notebook root: the host's file system inside the
 * application window, the browser note store in a plain browser page.
 */
export function notebookFileAccess(root: string): NotebookFs {
  if (isDesktopApp()) return hostFileAccess();
  let store = browserStores.get(root);
  if (!store) {
    store = createBrowserNoteStore(window.localStorage, root);
    browserStores.set(root, store);
  }
  return store;
}

/** The user's home folder followed by "/Documents/Orvel", from the host's path service. */
export async function resolveDefaultNotebookHome(): Promise<string> {
  return defaultNotebookHome(await hostCall(() => hostPath.resolveDirectory("home")));
}
