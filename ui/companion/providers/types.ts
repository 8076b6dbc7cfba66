// The records every model request shares: the messages sent, the tool calls
// a reply makes, and the events a stream reports to its caller.
import type { ImageAttachment } from "../images/attachment";
import type { SystemInput } from "../prompt/systemPrompt";
import type { ToolDefinition } from "../tools/definitions";

export interface ProviderMessage {
  role: "user" | "assistant";
  content: string;
  attachment?: ImageAttachment;
}

export interface ToolCall {
  id: string;
  name: string;
  /** The parsed JSON object of the call's arguments. */
  input: Record<string, unknown>;
}

/** The event kinds of the client tools that the chat turn handles one by one. */
export type ToolCallEventType =
  "focus" | "search" | "fetch_url" | "read_file" | "read_note" | "send_feedback" | "apple" | "github";

export type StreamEvent =
  | { type: "delta"; text: string }
  | { type: "error"; message: string }
  | { type: ToolCallEventType; call: ToolCall }
  | { type: "tool_calls"; calls: ToolCall[] }
  | { type: "done" };

export type EventReceiver = (event: StreamEvent) => void;

/**
 * One streamed request to a model. It settles when the stream has ended; a
 * network failure rejects with the platform's message, and every failure the
 * service reports arrives as an "error" event instead.
 */
export type SendOperation = (
  messages: readonly ProviderMessage[],
  system: SystemInput,
  tools: readonly ToolDefinition[] | undefined,
  onEvent: EventReceiver,
  signal?: AbortSignal,
) => Promise<void>;
