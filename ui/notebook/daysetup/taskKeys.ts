// Task keys and dismissals shared by the daily setup and the side panel, and
// the pairing of today's plan file with the live tasks.
import type { FocusItem } from "../plan/focusLine";
import type { NotebookTask } from "../tasks/extract";
import { normalizeTaskText } from "../tasks/taskText";

/** Local storage of the dismissed task keys. */
export const dismissedTasksKey = "orvel-dismissed-tasks";

export function legacyTaskKey(task: Pick<NotebookTask, "source" | "text">): string {
  return `${task.source}::${task.text}`;
}

/** The task's id, else "<source>::<text>". */
export function taskKey(task: Pick<NotebookTask, "id" | "source" | "text">): string {
  return task.id ?? legacyTaskKey(task);
}

/** Either key hides the task, so keys stored before the task had an id still count. */
export function isTaskDismissed(
  task: Pick<NotebookTask, "id" | "source" | "text">,
  dismissed: ReadonlySet<string>,
): boolean {
  return dismissed.has(taskKey(task)) || dismissed.has(legacyTaskKey(task));
}

export function firstUndismissed<T extends Pick<NotebookTask, "id" | "source" | "text">>(
  tasks: readonly T[],
  dismissed: ReadonlySet<string>,
  n = 3,
): T[] {
  return tasks.filter((task) => !isTaskDismissed(task, dismissed)).slice(0, n);
}

/**
 * The focus items of today's plan with the live task each names: by id first,
 * else by normalised text. Items whose task is gone drop out, and an item
 * repeated (same id or text) pairs once.
 */
export function matchFocusTasks(
  items: readonly FocusItem[],
  tasks: readonly NotebookTask[],
): { task: NotebookTask; item: FocusItem }[] {
  const byId = new Map<string, NotebookTask>();
  const byText = new Map<string, NotebookTask>();
  for (const task of tasks) {
    if (task.id && !byId.has(task.id)) byId.set(task.id, task);
    const text = normalizeTaskText(task.text);
    if (!byText.has(text)) byText.set(text, task);
  }
  const seen = new Set<string>();
  const pairs: { task: NotebookTask; item: FocusItem }[] = [];
  for (const item of items) {
    const text = normalizeTaskText(item.text);
    const key = item.id ?? text;
    if (seen.has(key)) continue;
    seen.add(key);
    const task = (item.id ? byId.get(item.id) : undefined) ?? byText.get(text);
    if (task) pairs.push({ task, item });
  }
  return pairs;
}
