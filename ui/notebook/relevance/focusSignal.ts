// The current focus: set by the companion's focus tool, and after each index
// build by the project priorities, it weighs context ranking and task lists.

export interface FocusSignal {
  project?: string;
  mode?: "work" | "personal" | "all";
  boostTags?: string[];
  suppressProjects?: string[];
  /** A short text for display. */
  reason?: string;
}

/**
 * The focus after an index build: when the priorities note named any project,
 * its priority projects become the boosted tags and its deprioritised ones the
 * suppressed projects; the other fields stay as they were.
 */
export function focusWithPriorities(
  focus: FocusSignal | undefined,
  priorities: { priorityProjects: ReadonlySet<string>; suppressedProjects: ReadonlySet<string> },
): FocusSignal | undefined {
  if (priorities.priorityProjects.size === 0 && priorities.suppressedProjects.size === 0) return focus;
  return {
    ...focus,
    boostTags: [...priorities.priorityProjects],
    suppressProjects: [...priorities.suppressedProjects],
  };
}
