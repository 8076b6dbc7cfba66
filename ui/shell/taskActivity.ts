// Announcements of task changes made in the today panel, the daily setup and
// the chat. Each record is logged and handed to every listener; the root view
// listens to raise notebookVersion, the chat view to react to its own tasks.
import { appLog } from "./log";
import { isoNow } from "./time";

export type TaskActivityKind = "added" | "done" | "reopened" | "dismissed" | "failed";
export type TaskActivitySurface = "today-panel" | "daily-setup" | "chat";

export interface TaskActivity {
  kind: TaskActivityKind;
  surface: TaskActivitySurface;
  text: string;
  taskId?: string;
  detail?: string;
  at: string;
}

export type TaskActivityListener = (activity: TaskActivity) => void;

// A Set keeps insertion order and holds each function once, as the listener
// set must.
const listeners = new Set<TaskActivityListener>();

/** Stamps, logs and announces a task change; answers the stamped record. */
export function emitTaskActivity(record: Omit<TaskActivity, "at"> & { at?: string }): TaskActivity {
  const stamped: TaskActivity = { ...record, at: isoNow() };
  const detail = stamped.detail ? ` — ${stamped.detail}` : "";
  appLog(
    stamped.kind === "failed" ? "error" : "info",
    `task ${stamped.kind} [${stamped.surface}]: ${stamped.text}${detail}`,
  );
  for (const listener of [...listeners]) {
    try {
      listener(stamped);
    } catch {
      // One failing listener must not keep the record from the others.
    }
  }
  return stamped;
}

/** Registers a listener for later records; answers its remover. */
export function onTaskActivity(listener: TaskActivityListener): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
