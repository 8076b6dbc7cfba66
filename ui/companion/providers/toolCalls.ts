// Turning the tool calls a reply assembled into the events of its stream:
// one event per client tool that the turn handles itself, in call order, and
// every other call in one "tool_calls" event after them.
import type { EventReceiver, ToolCall, ToolCallEventType } from "./types";

export const toolEventTypes: Readonly<Record<string, ToolCallEventType>> = {
  set_focus: "focus",
  web_search: "search",
  fetch_url: "fetch_url",
  read_local_file: "read_file",
  read_note: "read_note",
  send_feedback: "send_feedback",
  create_calendar_event: "apple",
  create_reminder: "apple",
  create_github_issue: "github",
};

/** The arguments of a call as an object; undefined when they are not a JSON object. */
export function parseToolInput(text: string): Record<string, unknown> | undefined {
  if (text.trim() === "") return {};
  try {
    const value: unknown = JSON.parse(text);
    return typeof value === "object" && value !== null && !Array.isArray(value)
      ? (value as Record<string, unknown>)
      : undefined;
  } catch {
    return undefined;
  }
}

export function reportToolCalls(calls: readonly ToolCall[], onEvent: EventReceiver): void {
  const others: ToolCall[] = [];
  for (const call of calls) {
    const type = Object.hasOwn(toolEventTypes, call.name) ? toolEventTypes[call.name] : undefined;
    if (type) onEvent({ type, call });
    else others.push(call);
  }
  if (others.length > 0) onEvent({ type: "tool_calls", calls: others });
}

/** Reads a value from a parsed JSON event without trusting its shape. */
export function field(value: unknown, key: string): unknown {
  return typeof value === "object" && value !== null ? (value as Record<string, unknown>)[key] : undefined;
}

export function nonEmptyText(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

/** The error message of a reply body or in-band event ({error: {message}}), if it carries one. */
export function errorMessageOf(body: unknown): string | undefined {
  return nonEmptyText(field(field(body, "error"), "message"));
}
