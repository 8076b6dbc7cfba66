// The model sources and their models: labels, defaults, which model names a
// mode accepts, and the local servers the settings offer.
import type { AiMode } from "../../shell/settings/record";

export type { AiMode };

export const aiModes: readonly AiMode[] = ["pelmora", "claude", "openai", "local"];

export const aiModeLabels: Readonly<Record<AiMode, string>> = {
  pelmora: "Pelmora Cloud",
  claude: "Claude API",
  openai: "ChatGPT",
  local: "Local",
};

/** The one model the cloud proxy runs, whatever the settings hold. */
export const cloudModel = "claude-haiku-4-5";

/** The larger model that planning turns are routed to on a user's own Anthropic key. */
export const planningModel = "claude-sonnet-4-6";
export const planningMessageLength = 600;

/** The model of a mode when the settings name none; empty for a local server's own default. */
export function defaultModelForMode(mode: string): string {
  switch (mode) {
    case "pelmora":
      return cloudModel;
    case "claude":
      return "claude-haiku-4-5-20251001";
    case "openai":
      return "gpt-4o-mini";
    default:
      return "";
  }
}

export function isModelValidForMode(model: string, mode: string): boolean {
  switch (mode) {
    case "pelmora":
      return model === cloudModel;
    case "claude":
      return model.startsWith("claude-");
    case "openai":
      return model.startsWith("gpt") || /^o[1-9]/.test(model);
    default:
      return true;
  }
}

export interface LocalModelServer {
  label: string;
  url: string;
}

export const localModelServers: readonly LocalModelServer[] = [
  { label: "Ollama", url: "http://localhost:11434" },
  { label: "oMLX", url: "http://localhost:11435" },
];

/** Local models assumed to support tool calls when the server cannot say. */
export const toolCapableLocalModels: readonly string[] = [
  "qwen3:8b",
  "qwen3:14b",
  "gpt-oss:20b",
  "llama3-groq-tool-use:8b",
];
