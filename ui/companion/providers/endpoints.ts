// Where each mode's requests go and with which headers and model. The hosts
// of the outside services are build settings (VITE_* variables at build
// time) that tests point at loopback fakes with overrideProviderEndpoints.
import { buildSettings } from "../../shell/buildSettings";
import { claudeApiKey, type Settings } from "../../shell/settings/record";
import { cloudModel, defaultModelForMode } from "./models";

export interface ProviderEndpoints {
  /** Anthropic's API host, without a trailing slash. */
  anthropicApiBase: string;
  /** OpenAI's API host, without a trailing slash. */
  openaiApiBase: string;
  /** The search service's API host, without a trailing slash. */
  tavilyApiBase: string;
}

const withoutTrailingSlash = (url: string) => url.replace(/\/+$/, "");

function fromEnv(value: string | undefined, fallback: string): string {
  const trimmed = value?.trim();
  return withoutTrailingSlash(trimmed ? trimmed : fallback);
}

// Under plain Node (benchmarks, the fakes' command line) import.meta.env does not exist.
const env: Partial<ImportMetaEnv> = import.meta.env ?? {};

let current: ProviderEndpoints = {
  anthropicApiBase: fromEnv(env.VITE_ANTHROPIC_API_BASE, "https://api.anthropic.com"),
  openaiApiBase: fromEnv(env.VITE_OPENAI_API_BASE, "https://api.openai.com"),
  tavilyApiBase: fromEnv(env.VITE_TAVILY_API_BASE, "https://api.tavily.com"),
};

export function providerEndpoints(): ProviderEndpoints {
  return current;
}

/** Replaces some provider hosts until the returned function is called; for tests. */
export function overrideProviderEndpoints(patch: Partial<ProviderEndpoints>): () => void {
  const previous = current;
  current = { ...current };
  for (const [key, value] of Object.entries(patch) as [keyof ProviderEndpoints, string | undefined][]) {
    if (value !== undefined) current[key] = withoutTrailingSlash(value);
  }
  return () => {
    current = previous;
  };
}

export type ClientKind = "messages" | "chat-completions";

/** One mode's request: its address, headers besides the content type, model, client and error label. */
export interface ProviderRoute {
  url: string;
  headers: Record<string, string>;
  model: string;
  client: ClientKind;
  errorLabel: string;
}

/** A local server's base address; a trailing slash typed by the user is not doubled. */
export function localBase(endpoint: string): string {
  return withoutTrailingSlash(endpoint.trim());
}

export function providerRoute(settings: Settings): ProviderRoute {
  switch (settings.mode) {
    case "pelmora":
      return {
        url: `${buildSettings().serviceApiBase}/ai/v1/messages`,
        headers: { Authorization: `Bearer ${settings.deviceToken ?? ""}` },
        model: cloudModel,
        client: "messages",
        errorLabel: "Pelmora Cloud error",
      };
    case "claude":
      return {
        url: `${current.anthropicApiBase}/v1/messages`,
        headers: {
          "x-api-key": claudeApiKey(settings),
          "anthropic-version": "2023-06-01",
          "anthropic-dangerous-direct-browser-access": "true",
        },
        model: settings.model || defaultModelForMode("claude"),
        client: "messages",
        errorLabel: "API error",
      };
    case "openai":
      return {
        url: `${current.openaiApiBase}/v1/chat/completions`,
        headers: { Authorization: `Bearer ${settings.openaiApiKey ?? ""}` },
        model: settings.model || defaultModelForMode("openai"),
        client: "chat-completions",
        errorLabel: "OpenAI API error",
      };
    default:
      return {
        url: `${localBase(settings.localEndpoint)}/v1/chat/completions`,
        headers: {},
        model: settings.model || "default",
        client: "chat-completions",
        errorLabel: "Local endpoint error",
      };
  }
}
