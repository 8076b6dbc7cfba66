// The client of the chat-completions format (OpenAI and local servers): the
// request body, the streamed reply's text and tool calls, and errors.
import { chatCompletionsContent } from "../images/wireForms";
import { flattenSystem, type SystemInput } from "../prompt/systemPrompt";
import { isServerTool, type ToolDefinition } from "../tools/definitions";
import type { ProviderRoute } from "./endpoints";
import { interruptedReplyMessage } from "./messagesClient";
import { readDataEvents } from "./sse";
import { postStreamRequest } from "./streamRequest";
import { errorMessageOf, field, nonEmptyText, parseToolInput, reportToolCalls } from "./toolCalls";
import type { EventReceiver, ProviderMessage, ToolCall } from "./types";

export function chatCompletionsRequestBody(
  model: string,
  messages: readonly ProviderMessage[],
  system: SystemInput,
  tools: readonly ToolDefinition[] | undefined,
): Record<string, unknown> {
  const body: Record<string, unknown> = {
    model,
    stream: true,
    messages: [
      { role: "system", content: flattenSystem(system) },
      ...messages.map((message) => ({
        role: message.role,
        content: chatCompletionsContent(message.content, message.attachment),
      })),
    ],
  };
  // Server tools run inside the Messages providers only; this format has no place for them.
  const functions = (tools ?? []).flatMap((tool) =>
    isServerTool(tool)
      ? []
      : [
          {
            type: "function",
            function: { name: tool.name, description: tool.description, parameters: tool.input_schema },
          },
        ],
  );
  if (functions.length > 0) body.tools = functions;
  return body;
}

interface PendingFunctionCall {
  id: string;
  name: string;
  arguments: string;
}

/**
 * Merges one streamed tool-call delta into its pending call. A JSON null
 * counts as absent: providers send "id": null and "name": null on every
 * delta after a call's first.
 */
function mergeToolCallDelta(pending: Map<number, PendingFunctionCall>, delta: unknown): void {
  const indexValue = field(delta, "index");
  const index = typeof indexValue === "number" ? indexValue : 0;
  let call = pending.get(index);
  if (!call) {
    call = { id: "", name: "", arguments: "" };
    pending.set(index, call);
  }
  const id = field(delta, "id");
  if (typeof id === "string") call.id = id;
  const fn = field(delta, "function");
  const name = field(fn, "name");
  if (typeof name === "string") call.name += name;
  const args = field(fn, "arguments");
  if (typeof args === "string") call.arguments += args;
}

export async function streamChatCompletions(
  route: ProviderRoute,
  messages: readonly ProviderMessage[],
  system: SystemInput,
  tools: readonly ToolDefinition[] | undefined,
  onEvent: EventReceiver,
  signal?: AbortSignal,
): Promise<void> {
  const response = await postStreamRequest(
    route,
    chatCompletionsRequestBody(route.model, messages, system, tools),
    onEvent,
    signal,
  );
  if (!response) return;

  const pending = new Map<number, PendingFunctionCall>();
  let failed = false;
  await readDataEvents(response.body, (event) => {
    // Some servers report a failure inside a successful response.
    if (field(event, "error") !== undefined && field(event, "error") !== null) {
      onEvent({ type: "error", message: errorMessageOf(event) ?? interruptedReplyMessage });
      failed = true;
      return "stop";
    }
    const choices = field(event, "choices");
    if (!Array.isArray(choices) || choices.length === 0) return "continue";
    const delta = field(choices[0], "delta");
    const content = nonEmptyText(field(delta, "content"));
    if (content !== undefined) onEvent({ type: "delta", text: content });
    const toolCalls = field(delta, "tool_calls");
    if (Array.isArray(toolCalls)) for (const entry of toolCalls) mergeToolCallDelta(pending, entry);
    return "continue";
  });
  if (failed) return;

  const calls: ToolCall[] = [];
  for (const index of [...pending.keys()].sort((a, b) => a - b)) {
    const call = pending.get(index) as PendingFunctionCall;
    if (call.name === "") continue;
    const input = parseToolInput(call.arguments);
    if (input === undefined) continue;
    calls.push({ id: call.id || crypto.randomUUID(), name: call.name, input });
  }
  reportToolCalls(calls, onEvent);
  onEvent({ type: "done" });
}
