// The notebook subsystem's records and index as the root view uses them. The
// relevance index is not part of the notebook's public functions yet, so a
// stand-in that finds no projects serves until it is.
import type { NoteFile, NotebookTask } from "../../notebook";

/** The current focus; the root view sets only its boost and suppress lists. */
export interface FocusSignal {
  project: string | null;
  mode: string | null;
  boostTags: string[];
  suppressProjects: string[];
  reason: string | null;
}

export type WorkspaceMode = { kind: "browse"; note: NoteFile | null } | { kind: "compose"; seed: string };

export type SearchSurface = "journal" | "tasks" | "mind" | "today" | "week";

/** What the search hands back when the user opens a result. */
export interface SearchResult {
  doc: { note: NoteFile | null; surface: SearchSurface };
  task?: NotebookTask | null;
}

/** The relevance index over the notebook, as far as the root view reads it. */
export interface NotebookIndexLike {
  build(home: string, files: readonly NoteFile[]): Promise<void>;
  readonly priorityProjects: ReadonlySet<string>;
  readonly suppressedProjects: ReadonlySet<string>;
}

class EmptyNotebookIndex implements NotebookIndexLike {
  readonly priorityProjects = new Set<string>();
  readonly suppressedProjects = new Set<string>();
  async build(): Promise<void> {}
}

/** A new, empty index. */
export function createNotebookIndex(): NotebookIndexLike {
  return new EmptyNotebookIndex();
}
