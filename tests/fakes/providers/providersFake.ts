// A loopback fake of everything the companion reaches: the cloud chat proxy
// ("/ai/v1/messages"), Anthropic ("/v1/messages"), OpenAI and local servers
// ("/v1/chat/completions"), a local server's "/api/show", "/api/tags" and
// "/v1/models", the search service's "/search", and static web pages under
// "/pages/". Chat endpoints stream scripted replies, one per request in the
// order queued, cut into the parts the script asks for; with nothing queued
// they stream a short greeting.
import type http from "node:http";
import { FakeServer, type Reply, type RouteRequest } from "../base";
import { chatSse, defaultReplyText, messagesSse, streamParts, type ScriptedReply } from "./replies";

export type ReplyFormat = "messages" | "chat";

export interface LocalModel {
  name: string;
  /** The capabilities "/api/show" lists; absent answers without a list. */
  capabilities?: string[];
}

export interface FakePage {
  status?: number;
  contentType?: string;
  body?: string;
  /** Sent as the "Location" header, for redirects. */
  location?: string;
}

export interface SearchReply {
  status?: number;
  json?: unknown;
}

export interface ProvidersFakeConfig {
  /** Replies queued for the Messages endpoints. */
  messages?: ScriptedReply[];
  /** Replies queued for the chat-completions endpoint. */
  chat?: ScriptedReply[];
  search?: SearchReply[];
  localModels?: LocalModel[];
  /** False: the server has only the OpenAI-style API ("/api/tags" and "/api/show" answer 404). */
  nativeApi?: boolean;
  /** Pages by name, served at "/pages/NAME". */
  pages?: Record<string, FakePage>;
}

export const defaultLocalModels: readonly LocalModel[] = [
  { name: "qwen3:8b", capabilities: ["completion", "tools"] },
  { name: "gemma3:4b", capabilities: ["completion", "vision"] },
];

export const defaultSearchAnswer = {
  answer: "A fake answer.",
  results: [{ title: "Fake result", url: "https://example.com/fake", content: "Fake content." }],
};

// A pause of zero still yields one turn of the event loop, so each part leaves as its own write.
const pause = (ms: number) =>
  new Promise<void>((resolve) => (ms > 0 ? setTimeout(resolve, ms) : setImmediate(resolve)));

export class ProvidersFake extends FakeServer {
  private readonly queues: Record<ReplyFormat, ScriptedReply[]> = { messages: [], chat: [] };
  private searchReplies: SearchReply[] = [];
  private localModels: LocalModel[] = [...defaultLocalModels];
  private nativeApi = true;
  private readonly pages = new Map<string, FakePage>();

  constructor(config: ProvidersFakeConfig = {}) {
    super("providers");
    this.configure(config);
    this.route("POST", "/ai/v1/messages", (r) => this.stream("messages", r));
    this.route("POST", "/v1/messages", (r) => this.stream("messages", r));
    this.route("POST", "/v1/chat/completions", (r) => this.stream("chat", r));
    this.route("POST", "/api/show", (r) => this.show(r));
    this.route("GET", "/api/tags", () => this.tags());
    this.route("GET", "/v1/models", () => ({
      json: { object: "list", data: this.localModels.map((model) => ({ id: model.name, object: "model" })) },
    }));
    this.route("POST", "/search", () => this.search());
    this.route("GET", "/pages/:name", (r) => this.page(r.params.name ?? ""));
  }

  /** Queues replies for the next requests to the Messages endpoints. */
  queueMessages(...replies: ScriptedReply[]): this {
    this.queues.messages.push(...replies);
    return this;
  }

  /** Queues replies for the next requests to the chat-completions endpoint. */
  queueChat(...replies: ScriptedReply[]): this {
    this.queues.chat.push(...replies);
    return this;
  }

  queueSearch(...replies: SearchReply[]): this {
    this.searchReplies.push(...replies);
    return this;
  }

  setPage(name: string, page: FakePage): this {
    this.pages.set(name, page);
    return this;
  }

  /** The recorded JSON bodies of one path, in order; bodies that are not JSON are left out. */
  jsonBodies(path: string): Record<string, unknown>[] {
    return this.requests
      .filter((request) => request.path === path)
      .flatMap((request) => {
        try {
          return [JSON.parse(request.body) as Record<string, unknown>];
        } catch {
          return [];
        }
      });
  }

  override configure(options: unknown): void {
    const config = (options ?? {}) as ProvidersFakeConfig;
    if (config.messages) this.queues.messages.push(...config.messages);
    if (config.chat) this.queues.chat.push(...config.chat);
    if (config.search) this.searchReplies.push(...config.search);
    if (config.localModels) this.localModels = [...config.localModels];
    if (config.nativeApi !== undefined) this.nativeApi = config.nativeApi;
    for (const [name, page] of Object.entries(config.pages ?? {})) this.pages.set(name, page);
  }

  override reset(): void {
    super.reset();
    this.queues.messages.length = 0;
    this.queues.chat.length = 0;
    this.searchReplies = [];
    this.localModels = [...defaultLocalModels];
    this.nativeApi = true;
    this.pages.clear();
  }

  private stream(format: ReplyFormat, request: RouteRequest): Reply | void {
    const reply = this.queues[format].shift() ?? { steps: [{ text: defaultReplyText }] };
    if (reply.status !== undefined && reply.status !== 200) {
      return reply.errorBody === undefined
        ? { status: reply.status, body: "" }
        : { status: reply.status, json: reply.errorBody };
    }
    const sse = reply.sse ?? (format === "messages" ? messagesSse(reply.steps ?? []) : chatSse(reply.steps ?? []));
    void this.writeStream(request.res, streamParts(Buffer.from(sse, "utf8"), reply), reply);
  }

  private async writeStream(res: http.ServerResponse, parts: Uint8Array[], reply: ScriptedReply): Promise<void> {
    res.writeHead(200, {
      "Content-Type": "text/event-stream",
      "Cache-Control": "no-cache",
      "Access-Control-Allow-Origin": "*",
    });
    res.flushHeaders();
    for (let i = 0; i < parts.length; i++) {
      if (reply.stallAfterChunks !== undefined && i >= reply.stallAfterChunks) return;
      if (reply.cutAfterChunks !== undefined && i >= reply.cutAfterChunks) {
        res.destroy();
        return;
      }
      if (res.destroyed) return;
      res.write(parts[i]);
      await pause(reply.chunkDelayMs ?? 0);
    }
    // A stall or cut beyond the last part still keeps the stream from ending properly.
    if (reply.stallAfterChunks !== undefined) return;
    if (reply.cutAfterChunks !== undefined) res.destroy();
    else res.end();
  }

  private show(request: RouteRequest): Reply {
    if (!this.nativeApi) return { status: 404, body: "404 page not found" };
    const name = (request.json as { model?: unknown } | undefined)?.model;
    const model = this.localModels.find((entry) => entry.name === name);
    if (!model) return { status: 404, json: { error: `model '${String(name)}' not found` } };
    const details = { format: "gguf", family: "fake" };
    return { json: model.capabilities ? { details, capabilities: model.capabilities } : { details } };
  }

  private tags(): Reply {
    if (!this.nativeApi) return { status: 404, body: "404 page not found" };
    return { json: { models: this.localModels.map((model) => ({ name: model.name, model: model.name })) } };
  }

  private search(): Reply {
    const reply = this.searchReplies.shift() ?? { json: defaultSearchAnswer };
    return { status: reply.status ?? 200, json: reply.json ?? {} };
  }

  private page(name: string): Reply {
    const page = this.pages.get(name);
    if (!page) return { status: 404, headers: { "Content-Type": "text/html" }, body: "<h1>Not found</h1>" };
    const headers: Record<string, string> = { "Content-Type": page.contentType ?? "text/html; charset=utf-8" };
    if (page.location !== undefined) headers.Location = page.location;
    return { status: page.status ?? 200, headers, body: page.body ?? "" };
  }
}
