// The nine tools that act on the notebook, offered while a notebook home is
// set, in the order the model sees them.
import { writableFolders } from "../prompt/notebookAccess";
import type { ClientToolDefinition } from "./definitions";

const str = (description: string) => ({ type: "string", description });

export const setFocusTool: ClientToolDefinition = {
  name: "set_focus",
  description:
    'Shift the user\'s task panel and notebook context toward a project, a mode or a set of tags when the user signals a context shift (for example "I\'m doing personal stuff tonight", "let\'s focus on the garden project" or "switching to work mode"). The UI re-sorts tasks and future notebook context immediately.',
  input_schema: {
    type: "object",
    properties: {
      project: str("The project name to boost, e.g. Garden or Website"),
      mode: { type: "string", description: "Broad mode filter", enum: ["work", "personal", "all"] },
      boostTags: { type: "array", description: "Tags to boost in search and task sorting", items: { type: "string" } },
      reason: str("Brief reason shown in UI"),
    },
  },
};

export const createNoteTool: ClientToolDefinition = {
  name: "create_note",
  description: `Create a new markdown file in Orvel's home. Writable: ${writableFolders}. Include YAML frontmatter matching the notebook schema.`,
  input_schema: {
    type: "object",
    properties: {
      relativePath: str("Path from notebook root, e.g. Journal/2026-06-03.md"),
      content: str("Full markdown content including frontmatter"),
    },
    required: ["relativePath", "content"],
  },
};

export const appendToNoteTool: ClientToolDefinition = {
  name: "append_to_note",
  description: `Append content to an existing note. Writable: ${writableFolders}.`,
  input_schema: {
    type: "object",
    properties: {
      relativePath: str("Path from notebook root"),
      content: str("Markdown content to append"),
    },
    required: ["relativePath", "content"],
  },
};

export const addTaskTool: ClientToolDefinition = {
  name: "add_task",
  description:
    'The one tool for capturing a task the user states: a brain dump, "put this on my list", "I need to…", or "remind me to…" when they mean their task list rather than Apple Reminders. Make one call per task, and several calls in the same turn for several tasks. Never use append_to_note or create_note for tasks. It runs at once: the task lands in the Inbox and shows in Today. It is idempotent: when the same task is already open in the Inbox nothing is added, and you say it is already captured.',
  input_schema: {
    type: "object",
    properties: {
      text: str("The task, phrased as a short actionable line (no leading checkbox)"),
      due: str("Optional due date, ISO format YYYY-MM-DD"),
    },
    required: ["text"],
  },
};

export const createFollowupTool: ClientToolDefinition = {
  name: "create_followup",
  description: [
    "Create a recurring check-in the user wants to be nudged about on a cadence (for example checking in on a friend every few weeks, or reviewing a budget monthly). It is not a task: follow-ups never complete, they come round again.",
    "Write it to Journal/followup-<short-slug>.md with frontmatter exactly in this shape:",
    "type: followup",
    "status: active",
    "cadence: <code>   — Nd / Nw / Nm (e.g. 10d, 4w, 3m), or the word weekly or monthly",
    "last-checked: <YYYY-MM-DD>   — today's date, since the conversation itself counts as the first check-in",
    "updated: <YYYY-MM-DD>",
    "project: <project or personal>",
    "Give the note an H1 naming what to ask about (that heading is what is surfaced to the user), note in the body what to remember when it comes due, and confirm the cadence with the user before proposing the write.",
  ].join("\n"),
  input_schema: {
    type: "object",
    properties: {
      relativePath: str("Path from notebook root, e.g. Journal/followup-call-grandma.md"),
      content: str("Full markdown content including the followup frontmatter"),
    },
    required: ["relativePath", "content"],
  },
};

export const checkFollowupTool: ClientToolDefinition = {
  name: "check_followup",
  description:
    "Record that a surfaced recurring check-in actually happened, when the user confirms it. It re-anchors the cadence to today and runs at once, without approval. Use it only for a check-in the user says is done.",
  input_schema: {
    type: "object",
    properties: {
      relativePath: str("Path of the follow-up note from notebook root, e.g. Journal/followup-call-grandma.md"),
    },
    required: ["relativePath"],
  },
};

export const readNoteTool: ClientToolDefinition = {
  name: "read_note",
  description:
    'Read the full contents of one notebook file when the context names a note without the detail you need. The path must come from the notebook context or the notebook index (a slug like "about" or a path like "Profile/about.md"); never invent one. Read-only and runs at once; it reads markdown notes inside the notebook only.',
  input_schema: {
    type: "object",
    properties: {
      path: str("Notebook-relative path or slug of the note to read, e.g. Profile/about.md or about"),
    },
    required: ["path"],
  },
};

export const markTaskDoneTool: ClientToolDefinition = {
  name: "mark_task_done",
  description:
    'Mark an open task complete, changing "[ ]" or "[~]" to "[x]". Pass the task\'s own text as it appears in its file, not a daily-plan rendering: drop plan annotations such as " — Focus block · ~30m · inbox". When the line carries a block id (a trailing "^t-xxxxxx"), pass it as taskId; it hits the exact line even when texts are similar. When unsure of the file, give your best guess: the whole notebook is searched for the matching task when the path is wrong.',
  input_schema: {
    type: "object",
    properties: {
      relativePath: str("Path from notebook root"),
      taskText: str("Exact task text to match"),
      taskId: str("The line's block id without the caret, e.g. t-9dq2mr — include it whenever the task line shows one"),
    },
    required: ["relativePath", "taskText"],
  },
};

export const reopenTaskTool: ClientToolDefinition = {
  name: "reopen_task",
  description:
    'Reopen a completed task, "[x]" back to "[ ]", removing its "✅" done stamp, when something was marked done by mistake or needs doing again. It runs at once, like mark_task_done. Pass taskId when it is visible.',
  input_schema: {
    type: "object",
    properties: {
      taskText: str("Exact task text to match"),
      taskId: str("The line's block id without the caret, when visible"),
    },
    required: ["taskText"],
  },
};

export function notebookTools(): ClientToolDefinition[] {
  return [
    setFocusTool,
    createNoteTool,
    appendToNoteTool,
    addTaskTool,
    createFollowupTool,
    checkFollowupTool,
    readNoteTool,
    markTaskDoneTool,
    reopenTaskTool,
  ];
}
