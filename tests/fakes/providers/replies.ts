// Scripted model replies for the providers fake. A reply is a list of steps
// (text pieces, tool calls, an in-band error, raw lines) that the fake writes
// in the wire form of the endpoint asked: the Messages event stream or the
// chat-completions one. Everything here is plain JSON, so tests in other
// languages can script replies through the control interface.

export type ReplyStep =
  /** A piece of reply text. */
  | { text: string }
  /** A tool call; its arguments are sent in `pieces` parts (1 when absent). */
  | {
      tool: {
        /** Absent or null: the chat-completions stream sends no id. */
        id?: string | null;
        name: string;
        /** Text as it is, anything else as JSON. */
        arguments?: unknown;
        pieces?: number;
        /** Chat completions only: the name is sent in this many parts. */
        namePieces?: number;
      };
    }
  /** An error reported inside the stream. */
  | { error: string }
  /** Text written to the stream as it is. */
  | { raw: string };

export interface ScriptedReply {
  /** A status other than 200 answers `errorBody` instead of a stream. */
  status?: number;
  /** The JSON body of a failed reply; absent sends an empty body. */
  errorBody?: unknown;
  steps?: ReplyStep[];
  /** The whole event stream as it is, instead of steps. */
  sse?: string;
  /** Split the stream's bytes at these offsets, each part written on its own. */
  splitAt?: number[];
  /** Or into parts of this many bytes. */
  chunkBytes?: number;
  /** Pause between parts; parts are always written in separate turns of the event loop. */
  chunkDelayMs?: number;
  /** Write this many parts, then go quiet with the connection open. */
  stallAfterChunks?: number;
  /** Write this many parts, then drop the connection. */
  cutAfterChunks?: number;
}

export const defaultReplyText = "Hello from the fake model.";

function argumentText(value: unknown): string {
  if (value === undefined) return "";
  return typeof value === "string" ? value : JSON.stringify(value);
}

/** Splits a text into n parts of nearly equal length (the last takes the rest). */
export function splitText(text: string, parts: number): string[] {
  const count = Math.max(1, Math.floor(parts));
  const size = Math.ceil(text.length / count) || 1;
  const pieces: string[] = [];
  for (let i = 0; i < count; i++) pieces.push(text.slice(i * size, (i + 1) * size));
  return pieces.filter((piece, i) => piece !== "" || i === 0);
}

function sseEvent(name: string, data: unknown): string {
  return `event: ${name}\ndata: ${JSON.stringify(data)}\n\n`;
}

/** The Messages event stream of a reply. */
export function messagesSse(steps: readonly ReplyStep[]): string {
  let out = sseEvent("message_start", {
    type: "message_start",
    message: {
      id: "msg_fake",
      type: "message",
      role: "assistant",
      content: [],
      model: "fake",
      usage: { input_tokens: 1 },
    },
  });
  let index = -1;
  let openText = false;
  const closeBlock = () => {
    if (index >= 0) out += sseEvent("content_block_stop", { type: "content_block_stop", index });
  };
  for (const step of steps) {
    if ("text" in step) {
      if (!openText) {
        closeBlock();
        index++;
        openText = true;
        out += sseEvent("content_block_start", {
          type: "content_block_start",
          index,
          content_block: { type: "text", text: "" },
        });
      }
      out += sseEvent("content_block_delta", {
        type: "content_block_delta",
        index,
        delta: { type: "text_delta", text: step.text },
      });
    } else if ("tool" in step) {
      closeBlock();
      index++;
      openText = false;
      const { tool } = step;
      out += sseEvent("content_block_start", {
        type: "content_block_start",
        index,
        content_block: { type: "tool_use", id: tool.id ?? `toolu_fake_${index}`, name: tool.name, input: {} },
      });
      for (const piece of splitText(argumentText(tool.arguments), tool.pieces ?? 1)) {
        out += sseEvent("content_block_delta", {
          type: "content_block_delta",
          index,
          delta: { type: "input_json_delta", partial_json: piece },
        });
      }
    } else if ("error" in step) {
      out += sseEvent("error", { type: "error", error: { type: "overloaded_error", message: step.error } });
    } else {
      out += step.raw;
    }
  }
  closeBlock();
  out += sseEvent("message_delta", {
    type: "message_delta",
    delta: { stop_reason: "end_turn" },
    usage: { output_tokens: 1 },
  });
  out += sseEvent("message_stop", { type: "message_stop" });
  return out;
}

function chunk(delta: Record<string, unknown>, finish: string | null = null): string {
  const data = {
    id: "chatcmpl-fake",
    object: "chat.completion.chunk",
    choices: [{ index: 0, delta, finish_reason: finish }],
  };
  return `data: ${JSON.stringify(data)}\n\n`;
}

/**
 * The chat-completions event stream of a reply. Like the real service, the
 * deltas after a tool call's first carry "id": null and "name": null, and a
 * usage chunk with an empty choices list comes before "[DONE]".
 */
export function chatSse(steps: readonly ReplyStep[]): string {
  let out = chunk({ role: "assistant", content: "" });
  let toolIndex = -1;
  for (const step of steps) {
    if ("text" in step) {
      out += chunk({ content: step.text });
    } else if ("tool" in step) {
      toolIndex++;
      const { tool } = step;
      const names = splitText(tool.name, tool.namePieces ?? 1);
      const args = splitText(argumentText(tool.arguments), tool.pieces ?? 1);
      names.forEach((name, i) => {
        const first = i === 0;
        out += chunk({
          tool_calls: [
            {
              index: toolIndex,
              id: first ? (tool.id ?? null) : null,
              type: first ? "function" : null,
              function: { name, arguments: first ? "" : null },
            },
          ],
        });
      });
      for (const piece of args) {
        out += chunk({ tool_calls: [{ index: toolIndex, id: null, function: { name: null, arguments: piece } }] });
      }
    } else if ("error" in step) {
      out += `data: ${JSON.stringify({ error: { message: step.error, type: "server_error" } })}\n\n`;
    } else {
      out += step.raw;
    }
  }
  out += chunk({}, toolIndex >= 0 ? "tool_calls" : "stop");
  out += `data: ${JSON.stringify({ id: "chatcmpl-fake", object: "chat.completion.chunk", choices: [], usage: { total_tokens: 2 } })}\n\n`;
  out += "data: [DONE]\n\n";
  return out;
}

/** The byte parts in which a reply's stream is written. */
export function streamParts(bytes: Uint8Array, reply: ScriptedReply): Uint8Array[] {
  const offsets: number[] = [];
  if (reply.splitAt) {
    offsets.push(...reply.splitAt.filter((offset) => offset > 0 && offset < bytes.length).sort((a, b) => a - b));
  } else if (reply.chunkBytes && reply.chunkBytes > 0) {
    for (let offset = reply.chunkBytes; offset < bytes.length; offset += reply.chunkBytes) offsets.push(offset);
  }
  const parts: Uint8Array[] = [];
  let start = 0;
  for (const offset of [...offsets, bytes.length]) {
    if (offset > start) parts.push(bytes.subarray(start, offset));
    start = offset;
  }
  return parts;
}
