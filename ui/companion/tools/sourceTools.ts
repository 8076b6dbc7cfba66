// The tools that propose writes to the user's Calendar, Reminders and GitHub
// repository. Each becomes an approval card; they are offered only while the
// source is switched on in the settings.
import type { Settings } from "../../shell/settings/record";
import type { ClientToolDefinition } from "./definitions";

const str = (description: string) => ({ type: "string", description });

export const createCalendarEventTool: ClientToolDefinition = {
  name: "create_calendar_event",
  description:
    "Create an event in the user's Apple Calendar when they ask to schedule, book or block time. Times are local, formatted YYYY-MM-DDTHH:MM. The user sees an approval card first, so propose confidently.",
  input_schema: {
    type: "object",
    properties: {
      title: str("Event title"),
      start: str("Start, local time, YYYY-MM-DDTHH:MM"),
      end: str("End, local time, YYYY-MM-DDTHH:MM"),
      calendar: str("Calendar name as seen in Sources/calendar.md; omit for the default calendar"),
    },
    required: ["title", "start", "end"],
  },
};

export const createReminderTool: ClientToolDefinition = {
  name: "create_reminder",
  description:
    "Add a reminder to the user's default Apple Reminders list when they ask to be reminded of something. The user sees an approval card first.",
  input_schema: {
    type: "object",
    properties: {
      title: str("Reminder text"),
      due: str("Optional due time, local, YYYY-MM-DDTHH:MM"),
    },
    required: ["title"],
  },
};

export function createGithubIssueTool(repo: string): ClientToolDefinition {
  return {
    name: "create_github_issue",
    description: [
      `Create a GitHub issue in ${repo} (the repo connected in Settings).`,
      "Use it to turn a fleshed-out spec or idea into a GitHub work item. Always flesh the idea out in conversation first (the problem, acceptance criteria, what is out of scope); never file a one-liner.",
      'The body is markdown with the sections "## Context / Why", "## Acceptance criteria" (as "- [ ]" checkboxes), "## Relevant Files" (only if known) and "## Out of scope".',
      "The user sees an approval card with the full issue before anything is sent.",
    ].join(" "),
    input_schema: {
      type: "object",
      properties: {
        title: str("Concise, action-oriented issue title"),
        body: str(
          "Markdown body with sections: ## Context / Why, ## Acceptance criteria, ## Relevant Files (if known), ## Out of scope",
        ),
        labels: {
          type: "array",
          description: "Labels that already exist on the repo; omit when unsure",
          items: { type: "string" },
        },
      },
      required: ["title", "body"],
    },
  };
}

export function appleTools(
  settings: Pick<Settings, "appleCalendarEnabled" | "appleRemindersEnabled">,
): ClientToolDefinition[] {
  const tools: ClientToolDefinition[] = [];
  if (settings.appleCalendarEnabled) tools.push(createCalendarEventTool);
  if (settings.appleRemindersEnabled) tools.push(createReminderTool);
  return tools;
}

export function githubTools(settings: Pick<Settings, "githubRepo">): ClientToolDefinition[] {
  const repo = (settings.githubRepo ?? "").trim();
  return repo === "" ? [] : [createGithubIssueTool(repo)];
}
