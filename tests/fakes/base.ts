// The common base of the loopback fakes of outside services. A fake listens
// on 127.0.0.1 at a random port, answers from a route table, records every
// request, and can be told to misbehave: answer a chosen status and body,
// answer late, never answer, drop the connection, or cut a reply short.
//
// Besides its own routes every fake answers a small control interface under
// "/__control/" (not recorded), so tests in other languages can drive it:
//   GET  /__control/requests   the recorded requests as JSON
//   POST /__control/fault      a Fault as JSON, queued like inject()
//   POST /__control/reset      forget requests and faults
//   POST /__control/configure  hand a JSON body to the fake's configure()
import http from "node:http";
import type { AddressInfo } from "node:net";

export interface RecordedRequest {
  method: string;
  /** The path without the query. */
  path: string;
  query: Record<string, string>;
  headers: http.IncomingHttpHeaders;
  /** The body as UTF-8 text. */
  body: string;
}

export interface RouteRequest extends RecordedRequest {
  /** Named parts of the route pattern (":id"). */
  params: Record<string, string>;
  /** The body parsed as JSON, or undefined when it is not JSON. */
  json: unknown;
  /** The body as it arrived, for binary payloads. */
  bytes: Buffer;
  raw: http.IncomingMessage;
  /** For handlers that stream: write here and return nothing. */
  res: http.ServerResponse;
}

export interface Reply {
  status?: number;
  headers?: Record<string, string>;
  /** Sent as JSON with its content type. */
  json?: unknown;
  /** Sent as it is (text or bytes). */
  body?: string | Uint8Array;
}

export type RouteHandler = (request: RouteRequest) => Reply | void | Promise<Reply | void>;

/** A way to misbehave for the next matching requests. */
export interface Fault {
  /** Only requests of this method (any when absent). */
  method?: string;
  /** Only requests to this path (exact, without query; any when absent). */
  path?: string;
  /** How many requests it applies to; 1 when absent. */
  times?: number;
  /** Answer this status instead of the route's reply. */
  status?: number;
  /** The body sent with `status`: text as it is, anything else as JSON; empty when absent. */
  body?: unknown;
  /** Wait this long before answering. */
  delayMs?: number;
  /** Never answer; the connection stays open until the fake stops. */
  stall?: boolean;
  /** Close the connection without any answer. */
  drop?: boolean;
  /** Send the headers and only this many bytes of the body, then close. */
  cutAfterBytes?: number;
  /** Send the headers and only this many bytes of the body, then go quiet until the fake stops. */
  stallAfterBytes?: number;
}

interface Route {
  method: string;
  pattern: RegExp;
  names: string[];
  handler: RouteHandler;
}

function compilePattern(pattern: string): { regex: RegExp; names: string[] } {
  const names: string[] = [];
  const source = pattern
    .split("/")
    .map((part) => {
      if (part.startsWith(":")) {
        names.push(part.slice(1));
        return "([^/]+)";
      }
      return part.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
    })
    .join("/");
  return { regex: new RegExp(`^${source}$`), names };
}

function readBody(req: http.IncomingMessage): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    req.on("data", (chunk: Buffer) => chunks.push(chunk));
    req.on("end", () => resolve(Buffer.concat(chunks)));
    req.on("error", reject);
  });
}

function parseJson(text: string): unknown {
  try {
    return text === "" ? undefined : JSON.parse(text);
  } catch {
    return undefined;
  }
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export class FakeServer {
  readonly requests: RecordedRequest[] = [];
  private readonly routes: Route[] = [];
  private faults: Fault[] = [];
  private server: http.Server | undefined;
  private boundPort = 0;

  constructor(readonly name: string) {}

  /** The base URL, "http://127.0.0.1:PORT"; only after start. */
  get base(): string {
    if (!this.server) throw new Error(`fake ${this.name} is not started`);
    return `http://127.0.0.1:${this.boundPort}`;
  }

  get port(): number {
    return this.boundPort;
  }

  /** Adds a route; ":name" parts of the pattern match one path segment. */
  route(method: string, pattern: string, handler: RouteHandler): this {
    const { regex, names } = compilePattern(pattern);
    this.routes.push({ method: method.toUpperCase(), pattern: regex, names, handler });
    return this;
  }

  /** Queues a fault; faults apply in the order given. */
  inject(fault: Fault): this {
    this.faults.push({ ...fault, times: fault.times ?? 1 });
    return this;
  }

  clearFaults(): void {
    this.faults = [];
  }

  /** The recorded requests of one method and path. */
  requestsTo(method: string, path: string): RecordedRequest[] {
    return this.requests.filter((r) => r.method === method.toUpperCase() && r.path === path);
  }

  /** Forgets requests and faults; the fake's own state is reset by reset() overrides. */
  reset(): void {
    this.requests.length = 0;
    this.clearFaults();
  }

  /** Takes settings from the control interface; fakes with state override it. */
  configure(options: unknown): void {
    void options;
    throw new Error(`fake ${this.name} takes no configuration`);
  }

  async start(): Promise<string> {
    if (this.server) return this.base;
    const server = http.createServer((req, res) => void this.handle(req, res));
    await new Promise<void>((resolve, reject) => {
      server.once("error", reject);
      server.listen(0, "127.0.0.1", () => resolve());
    });
    this.server = server;
    this.boundPort = (server.address() as AddressInfo).port;
    return this.base;
  }

  async stop(): Promise<void> {
    const server = this.server;
    if (!server) return;
    this.server = undefined;
    // Stalled requests keep their connections open; end them with the server.
    server.closeAllConnections();
    await new Promise<void>((resolve) => server.close(() => resolve()));
  }

  private takeFault(method: string, path: string): Fault | undefined {
    const index = this.faults.findIndex(
      (fault) => (!fault.method || fault.method.toUpperCase() === method) && (!fault.path || fault.path === path),
    );
    if (index < 0) return undefined;
    const fault = this.faults[index] as Fault;
    fault.times = (fault.times ?? 1) - 1;
    if (fault.times <= 0) this.faults.splice(index, 1);
    return fault;
  }

  private async handle(req: http.IncomingMessage, res: http.ServerResponse): Promise<void> {
    try {
      const url = new URL(req.url ?? "/", "http://127.0.0.1");
      const method = (req.method ?? "GET").toUpperCase();
      const bodyBytes = await readBody(req);
      const body = bodyBytes.toString("utf8");
      if (method === "OPTIONS") {
        // Browser pages outside the application window need the CORS
        // preflight answered; preflights are not recorded.
        res.writeHead(204, {
          "Access-Control-Allow-Origin": "*",
          "Access-Control-Allow-Methods": "GET, POST, PATCH, PUT, DELETE",
          "Access-Control-Allow-Headers": req.headers["access-control-request-headers"] ?? "*",
        });
        res.end();
        return;
      }
      if (url.pathname.startsWith("/__control/")) {
        this.send(res, this.control(method, url.pathname, parseJson(body)));
        return;
      }
      const recorded: RecordedRequest = {
        method,
        path: url.pathname,
        query: Object.fromEntries(url.searchParams),
        headers: req.headers,
        body,
      };
      this.requests.push(recorded);

      const fault = this.takeFault(method, url.pathname);
      if (fault?.delayMs) await sleep(fault.delayMs);
      if (fault?.stall) return;
      if (fault?.drop) {
        req.socket.destroy();
        return;
      }
      let reply: Reply | void;
      if (fault?.status !== undefined) {
        reply =
          fault.body === undefined
            ? { status: fault.status, body: "" }
            : typeof fault.body === "string"
              ? { status: fault.status, body: fault.body }
              : { status: fault.status, json: fault.body };
      } else {
        reply = await this.dispatch(method, url.pathname, recorded, bodyBytes, req, res);
      }
      if (reply) this.send(res, reply, fault);
    } catch (error) {
      if (!res.headersSent) this.send(res, { status: 500, json: { error: String(error) } });
      else res.destroy();
    }
  }

  private dispatch(
    method: string,
    path: string,
    recorded: RecordedRequest,
    bytes: Buffer,
    raw: http.IncomingMessage,
    res: http.ServerResponse,
  ): Reply | void | Promise<Reply | void> {
    for (const route of this.routes) {
      if (route.method !== method) continue;
      const match = route.pattern.exec(path);
      if (!match) continue;
      const params = Object.fromEntries(route.names.map((name, i) => [name, decodeURIComponent(match[i + 1] ?? "")]));
      return route.handler({ ...recorded, params, json: parseJson(recorded.body), bytes, raw, res });
    }
    return { status: 404, json: { error: `no route for ${method} ${path}` } };
  }

  private control(method: string, path: string, body: unknown): Reply {
    if (method === "GET" && path === "/__control/requests") return { json: this.requests };
    if (method === "POST" && path === "/__control/fault") {
      this.inject((body ?? {}) as Fault);
      return { json: { ok: true } };
    }
    if (method === "POST" && path === "/__control/reset") {
      this.reset();
      return { json: { ok: true } };
    }
    if (method === "POST" && path === "/__control/configure") {
      try {
        this.configure(body);
      } catch (error) {
        return { status: 400, json: { error: error instanceof Error ? error.message : String(error) } };
      }
      return { json: { ok: true } };
    }
    return { status: 404, json: { error: `no control ${method} ${path}` } };
  }

  private send(res: http.ServerResponse, reply: Reply, fault?: Fault): void {
    const headers: Record<string, string> = { "Access-Control-Allow-Origin": "*", ...reply.headers };
    let payload: Buffer;
    if (reply.json !== undefined) {
      payload = Buffer.from(JSON.stringify(reply.json));
      headers["Content-Type"] ??= "application/json";
    } else {
      payload = Buffer.from(reply.body ?? "");
    }
    headers["Content-Length"] = String(payload.length);
    res.writeHead(reply.status ?? 200, headers);
    const cut = fault?.cutAfterBytes;
    if (cut !== undefined && cut < payload.length) {
      res.write(payload.subarray(0, cut), () => res.destroy());
      return;
    }
    const stall = fault?.stallAfterBytes;
    if (stall !== undefined && stall < payload.length) {
      res.write(payload.subarray(0, stall));
      return;
    }
    res.end(payload);
  }
}
