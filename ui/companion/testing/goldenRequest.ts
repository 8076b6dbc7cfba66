// The request that the golden fixtures of the four modes were captured
// from: a short conversation with an image in each sendable form, two
// cacheable system blocks and a volatile one, and a tool list holding a
// server tool between two client tools.
import { systemBlocks } from "../prompt/systemPrompt";
import { fetchUrlTool, sendFeedbackTool, serverWebSearchTool, type ToolDefinition } from "../tools/definitions";
import type { ProviderMessage } from "../providers/types";

const pixel = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

export const goldenMessages: ProviderMessage[] = [
  { role: "user", content: "Hello" },
  { role: "assistant", content: "Hi there." },
  {
    role: "user",
    content: "What is this?",
    attachment: { dataUrl: `data:image/png;base64,${pixel}`, mediaType: "image/png" },
  },
  { role: "user", content: "", attachment: { dataUrl: `data:image/webp;base64,UklGRg==`, mediaType: "image/webp" } },
  // Not a sendable type: travels as its text alone.
  {
    role: "user",
    content: "And this bitmap?",
    attachment: { dataUrl: "data:image/bmp;base64,Qk0=", mediaType: "image/bmp" },
  },
];

export const goldenSystem = systemBlocks(["Stable block one.", "Stable block two."], ["Volatile block."]);

export const goldenTools: ToolDefinition[] = [fetchUrlTool, serverWebSearchTool, sendFeedbackTool];
