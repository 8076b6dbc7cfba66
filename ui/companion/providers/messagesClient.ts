// The client of the Messages format (Anthropic's API and the cloud proxy):
// the request body, the streamed reply's text and tool calls, and errors.
import { messagesContent } from "../images/wireForms";
import type { SystemInput } from "../prompt/systemPrompt";
import type { ToolDefinition } from "../tools/definitions";
import type { ProviderRoute } from "./endpoints";
import { readDataEvents } from "./sse";
import { postStreamRequest } from "./streamRequest";

export { failedReplyMessage } from "./streamRequest";
import { errorMessageOf, field, nonEmptyText, parseToolInput, reportToolCalls } from "./toolCalls";
import type { EventReceiver, ProviderMessage, ToolCall } from "./types";

export const messagesMaxTokens = 1024;

/** Reported when the stream says it failed without saying why. */
export const interruptedReplyMessage = "The reply was interrupted — please try again.";

export function messagesRequestBody(
  model: string,
  messages: readonly ProviderMessage[],
  system: SystemInput,
  tools: readonly ToolDefinition[] | undefined,
): Record<string, unknown> {
  const body: Record<string, unknown> = { model, max_tokens: messagesMaxTokens, system, stream: true };
  if (tools && tools.length > 0) {
    body.tools = tools;
    body.tool_choice = { type: "auto" };
  }
  body.messages = messages.map((message) => ({
    role: message.role,
    content: messagesContent(message.content, message.attachment),
  }));
  return body;
}

interface PendingToolUse {
  id: string;
  name: string;
  input: string;
}

export async function streamAnthropicMessages(
  route: ProviderRoute,
  messages: readonly ProviderMessage[],
  system: SystemInput,
  tools: readonly ToolDefinition[] | undefined,
  onEvent: EventReceiver,
  signal?: AbortSignal,
): Promise<void> {
  const response = await postStreamRequest(
    route,
    messagesRequestBody(route.model, messages, system, tools),
    onEvent,
    signal,
  );
  if (!response) return;

  const pending = new Map<number, PendingToolUse>();
  let failed = false;
  await readDataEvents(response.body, (event) => {
    switch (field(event, "type")) {
      case "error":
        // Whatever the stream sends after its error belongs to no reply.
        onEvent({ type: "error", message: errorMessageOf(event) ?? interruptedReplyMessage });
        failed = true;
        return "stop";
      case "content_block_start": {
        const block = field(event, "content_block");
        const index = field(event, "index");
        if (field(block, "type") === "tool_use" && typeof index === "number") {
          pending.set(index, {
            id: nonEmptyText(field(block, "id")) ?? "",
            name: nonEmptyText(field(block, "name")) ?? "",
            input: "",
          });
        }
        return "continue";
      }
      case "content_block_delta": {
        const delta = field(event, "delta");
        const kind = field(delta, "type");
        if (kind === "text_delta") {
          const text = nonEmptyText(field(delta, "text"));
          if (text !== undefined) onEvent({ type: "delta", text });
        } else if (kind === "input_json_delta") {
          const call = pending.get(field(event, "index") as number);
          const piece = field(delta, "partial_json");
          if (call && typeof piece === "string") call.input += piece;
        }
        return "continue";
      }
      default:
        return "continue";
    }
  });
  if (failed) return;

  const calls: ToolCall[] = [];
  for (const index of [...pending.keys()].sort((a, b) => a - b)) {
    const call = pending.get(index) as PendingToolUse;
    const input = parseToolInput(call.input);
    if (input !== undefined) calls.push({ id: call.id, name: call.name, input });
  }
  reportToolCalls(calls, onEvent);
  onEvent({ type: "done" });
}
