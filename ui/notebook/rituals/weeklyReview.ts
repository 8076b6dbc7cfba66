// The material of the weekly review: what was completed in the last seven
// days, the unfinished tasks of last week's note, and the project
// recalibration session that writes the project priorities note.
import { addDays, localDate, monthNames } from "../dates/dates";
import type { NotebookTask } from "../tasks/extract";
import { normalizeTaskText } from "../tasks/taskText";

const completionsShown = 10;

/** "Completed this week (n):" with up to ten lines, or "" without completions in the last seven days. */
export function weekCompletions(tasks: readonly NotebookTask[], now: Date = new Date()): string {
  const since = localDate(addDays(now, -7));
  const done = tasks.filter(
    (task) => task.status === "done" && task.completedOn !== undefined && task.completedOn >= since,
  );
  if (done.length === 0) return "";
  const lines = [
    `Completed this week (${done.length}):`,
    ...done.slice(0, completionsShown).map((task) => `- ${task.text} (${task.completedOn})`),
  ];
  if (done.length > completionsShown) lines.push(`…and ${done.length - completionsShown} more`);
  return lines.join("\n");
}

const anyTaskLine = /^\s*-\s+\[( |x|X|~)\]\s+(.*)$/;

/** "## Carried over" with last week's open and in-progress lines not yet in this week's text, or "". */
export function carriedOverSection(previousWeekText: string, currentText = ""): string {
  const known = new Set<string>();
  for (const line of currentText.split("\n")) {
    const match = anyTaskLine.exec(line.replace(/\r$/, ""));
    if (match) known.add(normalizeTaskText(match[2] ?? ""));
  }
  const kept: string[] = [];
  for (const line of previousWeekText.split("\n")) {
    const match = anyTaskLine.exec(line.replace(/\r$/, ""));
    if (!match || match[1] === "x" || match[1] === "X") continue;
    const text = (match[2] ?? "").trim();
    const key = normalizeTaskText(text);
    if (known.has(key)) continue;
    known.add(key);
    kept.push(`${match[1] === "~" ? "- [~]" : "- [ ]"} ${text}`);
  }
  return kept.length > 0 ? ["## Carried over", ...kept].join("\n") : "";
}

/** The session block that asks the four recalibration questions and proposes the priorities note. */
export function recalibrationPrompt(now: Date = new Date()): string {
  return [
    "## Session: Project Recalibration",
    "Run a short project recalibration, warm and relaxed, like a five-minute coffee chat. Ask these four questions one at a time, waiting for each answer:",
    "1. What's actually on your plate right now — work, personal, side projects, anything, unfiltered?",
    "2. Which two or three of those feel most alive or important?",
    "3. What would you like to dial back or mostly ignore for now?",
    "4. What's the main thing you want to move forward in the next 30 days?",
    "Then propose creating Journal/orvel-projects.md with create_note, in exactly this structure:",
    "",
    "---",
    "type: reference",
    "status: active",
    `updated: ${localDate(now)}`,
    "project: personal",
    "tags: [orvel, priorities]",
    "---",
    "",
    "# Projects",
    "",
    "## Active — High Priority",
    "- [project-name] — [one phrase]",
    "",
    "## Active — Background",
    "- [project-name]",
    "",
    "## Deprioritize",
    "- [project-name]",
    "",
    `## Focus: ${monthNames[now.getMonth()]} ${now.getFullYear()}`,
    "[their 30-day goal]",
    "",
    'After the note is approved, tell the user "Orvel will now prioritize these projects automatically".',
  ].join("\n");
}
