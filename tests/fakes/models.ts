// Fakes of the model lists of Anthropic and OpenAI ("GET /v1/models"). Each
// answers its provider's wire format to a request carrying an accepted key,
// and the provider's error body (which has no list) to any other.
import { FakeServer, type Reply, type RouteRequest } from "./base";

export interface AnthropicModelEntry {
  id: string;
  display_name?: string;
}

export interface ModelsFakeConfig {
  /** The keys the fake accepts; any key when absent or empty. */
  keys?: string[];
  /** The model entries it lists, in order. */
  models?: Record<string, unknown>[];
}

export const defaultAnthropicModels: AnthropicModelEntry[] = [
  { id: "claude-sonnet-4-6", display_name: "Claude Sonnet 4.6" },
  { id: "claude-haiku-4-5-20251001", display_name: "Claude Haiku 4.5" },
  { id: "claude-opus-4-1", display_name: "Claude Opus 4.1" },
];

export const defaultOpenAiModels: { id: string }[] = [
  { id: "gpt-4o" },
  { id: "o1" },
  { id: "o3-mini" },
  { id: "chatgpt-4o-latest" },
  { id: "dall-e-3" },
  { id: "omni-moderation-latest" },
  { id: "whisper-1" },
  { id: "gpt-4o-mini" },
];

abstract class ModelsFake extends FakeServer {
  private keys = new Set<string>();
  protected models: Record<string, unknown>[];

  constructor(name: string, models: Record<string, unknown>[], config: ModelsFakeConfig) {
    super(name);
    this.models = models;
    this.configure(config);
    this.route("GET", "/v1/models", (request) => this.list(request));
  }

  override configure(options: unknown): void {
    const config = (options ?? {}) as ModelsFakeConfig;
    if (config.keys) this.keys = new Set(config.keys);
    if (config.models) this.models = config.models;
  }

  protected accepts(key: string | undefined): boolean {
    return key !== undefined && key !== "" && (this.keys.size === 0 || this.keys.has(key));
  }

  protected abstract keyOf(request: RouteRequest): string | undefined;
  protected abstract listReply(): Reply;
  protected abstract refusal(): Reply;

  private list(request: RouteRequest): Reply {
    return this.accepts(this.keyOf(request)) ? this.listReply() : this.refusal();
  }
}

export class AnthropicModelsFake extends ModelsFake {
  constructor(config: ModelsFakeConfig = {}) {
    super("anthropic-models", [...defaultAnthropicModels] as unknown as Record<string, unknown>[], config);
  }

  protected keyOf(request: RouteRequest): string | undefined {
    // The browser-access header is what lets a page call the API directly.
    if (request.headers["anthropic-dangerous-direct-browser-access"] !== "true") return undefined;
    if (!request.headers["anthropic-version"]) return undefined;
    const key = request.headers["x-api-key"];
    return typeof key === "string" ? key : undefined;
  }

  protected listReply(): Reply {
    const last = this.models.at(-1);
    return {
      json: {
        data: this.models.map((model) => ({ type: "model", created_at: "2025-01-01T00:00:00Z", ...model })),
        has_more: false,
        first_id: this.models[0]?.id ?? null,
        last_id: last?.id ?? null,
      },
    };
  }

  protected refusal(): Reply {
    return {
      status: 401,
      json: { type: "error", error: { type: "authentication_error", message: "invalid x-api-key" } },
    };
  }
}

export class OpenAiModelsFake extends ModelsFake {
  constructor(config: ModelsFakeConfig = {}) {
    super("openai-models", [...defaultOpenAiModels], config);
  }

  protected keyOf(request: RouteRequest): string | undefined {
    const header = request.headers.authorization;
    return header?.startsWith("Bearer ") ? header.slice("Bearer ".length) : undefined;
  }

  protected listReply(): Reply {
    return {
      json: { object: "list", data: this.models.map((model) => ({ object: "model", owned_by: "system", ...model })) },
    };
  }

  protected refusal(): Reply {
    return {
      status: 401,
      json: {
        error: { message: "Incorrect API key provided.", type: "invalid_request_error", code: "invalid_api_key" },
      },
    };
  }
}
