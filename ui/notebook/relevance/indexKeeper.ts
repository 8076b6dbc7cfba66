// The one index the app keeps. Each change of the notebook starts a new build
// of the whole index; a build replaces the index only when it completes and no
// later build has started, and a failed build leaves the previous one in
// place, so queries always meet a finished index (or none before the first).
import type { NotebookFs } from "../fileAccess/fileAccess";
import { listNotebookFiles } from "../folder/listing";
import { usableRoots } from "../folder/paths";
import { NotebookIndex } from "./notebookIndex";

export interface IndexKeeper {
  /** The index in use, undefined before the first build completes. */
  current(): NotebookIndex | undefined;
  /** Builds over the roots; answers the new index when it was put in place. */
  rebuild(fs: NotebookFs, roots: readonly string[], now?: Date): Promise<NotebookIndex | undefined>;
}

export function createIndexKeeper(): IndexKeeper {
  let current: NotebookIndex | undefined;
  let latestBuild = 0;
  return {
    current: () => current,
    async rebuild(fs, roots, now = new Date()) {
      const usable = usableRoots(roots);
      if (usable.length === 0) return undefined;
      const build = ++latestBuild;
      try {
        const index = new NotebookIndex();
        await index.build(fs, await listNotebookFiles(fs, usable), now);
        if (build !== latestBuild) return undefined;
        current = index;
        return index;
      } catch {
        return undefined;
      }
    },
  };
}
