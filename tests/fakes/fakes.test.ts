import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { once } from "node:events";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { FakeServer, type Fault } from "./base";
import { TelemetryFake } from "./telemetry";
import { UpdatesFake } from "./updates";

describe("FakeServer", () => {
  const fake = new FakeServer("echo");
  fake.route("POST", "/items/:id/notes", (r) => ({ status: 201, json: { id: r.params.id, got: r.json } }));
  fake.route("GET", "/text", () => ({ headers: { "Content-Type": "text/plain" }, body: "hello, world" }));

  beforeAll(async () => {
    await fake.start();
  });
  afterAll(async () => {
    await fake.stop();
  });
  afterEach(() => fake.reset());

  it("answers routes with their parameters and records the requests", async () => {
    const response = await fetch(`${fake.base}/items/a%20b/notes?x=1`, {
      method: "POST",
      headers: { "X-Test": "yes" },
      body: JSON.stringify({ n: 2 }),
    });
    expect(response.status).toBe(201);
    expect(await response.json()).toEqual({ id: "a b", got: { n: 2 } });
    expect(fake.requests).toHaveLength(1);
    expect(fake.requests[0]).toMatchObject({
      method: "POST",
      path: "/items/a%20b/notes",
      query: { x: "1" },
      body: '{"n":2}',
    });
    expect(fake.requests[0]?.headers["x-test"]).toBe("yes");
    expect((await fetch(`${fake.base}/nowhere`)).status).toBe(404);
  });

  it.each<[string, Fault, (response: Promise<Response>) => Promise<void>]>([
    [
      "a chosen status and JSON body",
      { status: 418, body: { error: "teapot" } },
      async (r) => {
        const response = await r;
        expect([response.status, await response.json()]).toEqual([418, { error: "teapot" }]);
      },
    ],
    [
      "a chosen text body",
      { status: 502, body: "Bad gateway" },
      async (r) => expect(await (await r).text()).toBe("Bad gateway"),
    ],
    ["a late but normal answer", { delayMs: 50 }, async (r) => expect(await (await r).text()).toBe("hello, world")],
    ["a dropped connection", { drop: true }, async (r) => void (await expect(r).rejects.toThrow(TypeError))],
    [
      "a body cut short",
      { cutAfterBytes: 5 },
      async (r) => {
        const response = await r;
        await expect(response.text()).rejects.toThrow();
      },
    ],
  ])("can answer with %s", async (_name, fault, check) => {
    fake.inject({ path: "/text", ...fault });
    await check(fetch(`${fake.base}/text`));
    // A fault applies once by default.
    expect(await (await fetch(`${fake.base}/text`)).text()).toBe("hello, world");
  });

  it("stalls until the client gives up, and faults match by method and path for their count", async () => {
    fake.inject({ path: "/text", stall: true });
    await expect(fetch(`${fake.base}/text`, { signal: AbortSignal.timeout(100) })).rejects.toMatchObject({
      name: "TimeoutError",
    });
    fake.inject({ method: "GET", path: "/text", status: 500, times: 2 });
    fake.inject({ method: "POST", status: 409 });
    const statuses = [];
    for (let i = 0; i < 3; i++) statuses.push((await fetch(`${fake.base}/text`)).status);
    statuses.push((await fetch(`${fake.base}/items/1/notes`, { method: "POST", body: "{}" })).status);
    expect(statuses).toEqual([500, 500, 200, 409]);
  });

  it("is driven through its control interface without recording it", async () => {
    await fetch(`${fake.base}/__control/fault`, {
      method: "POST",
      body: JSON.stringify({ path: "/text", status: 503 }),
    });
    expect((await fetch(`${fake.base}/text`)).status).toBe(503);
    const recorded = (await (await fetch(`${fake.base}/__control/requests`)).json()) as { path: string }[];
    expect(recorded.map((r) => r.path)).toEqual(["/text"]);
    await fetch(`${fake.base}/__control/reset`, { method: "POST" });
    expect(fake.requests).toEqual([]);
    const configure = await fetch(`${fake.base}/__control/configure`, { method: "POST", body: "{}" });
    expect(configure.status).toBe(400);
  });

  it("answers CORS preflights for browser pages", async () => {
    const response = await fetch(`${fake.base}/items/1/notes`, {
      method: "OPTIONS",
      headers: { "Access-Control-Request-Headers": "authorization,content-type" },
    });
    expect(response.status).toBe(204);
    expect(response.headers.get("access-control-allow-headers")).toBe("authorization,content-type");
    expect(fake.requests).toEqual([]);
  });
});

describe("TelemetryFake and UpdatesFake", () => {
  const telemetry = new TelemetryFake();
  const updates = new UpdatesFake();
  beforeAll(async () => {
    await Promise.all([telemetry.start(), updates.start()]);
  });
  afterAll(async () => {
    await Promise.all([telemetry.stop(), updates.stop()]);
  });

  it("keeps captured events", async () => {
    await fetch(telemetry.captureUrl, { method: "POST", body: JSON.stringify({ event: "app_open" }) });
    expect(telemetry.events()).toEqual([{ event: "app_open" }]);
  });

  it("serves no manifest, then a published release and its artefact", async () => {
    expect((await fetch(`${updates.base}/updater.json`)).status).toBe(404);
    updates.publish(
      { version: "0.2.16", artefacts: [{ platform: "linux-x86_64", file: "pelmora.tar.gz", signature: "sig" }] },
      { "pelmora.tar.gz": new Uint8Array([1, 2, 3]) },
    );
    const manifest = (await (await fetch(`${updates.base}/updater.json`)).json()) as {
      version: string;
      artefacts: { url: string; signature: string }[];
    };
    expect(manifest.version).toBe("0.2.16");
    const bytes = new Uint8Array(await (await fetch(manifest.artefacts[0]?.url ?? "")).arrayBuffer());
    expect([...bytes]).toEqual([1, 2, 3]);
  });
});

describe("the command line", () => {
  function serve(...args: string[]): ChildProcessWithoutNullStreams {
    return spawn(process.execPath, ["--import", "tsx", "tests/fakes/serve.ts", ...args], { stdio: "pipe" });
  }

  async function firstLine(child: ChildProcessWithoutNullStreams): Promise<{ port: number; base: string }> {
    const lines = createInterface({ input: child.stdout });
    const [line] = (await once(lines, "line")) as [string];
    return JSON.parse(line) as { port: number; base: string };
  }

  it("prints where it listens and stops when standard input closes", async () => {
    const child = serve("account");
    const { port, base } = await firstLine(child);
    expect(base).toBe(`http://127.0.0.1:${port}`);
    await fetch(`${base}/__control/configure`, {
      method: "POST",
      body: JSON.stringify({ codes: { "ABC-123": { email: "a@example.com" } } }),
    });
    const claim = await fetch(`${base}/devices/claim`, { method: "POST", body: JSON.stringify({ code: "ABC-123" }) });
    expect(claim.status).toBe(200);
    child.stdin.end();
    const [code] = (await once(child, "exit")) as [number];
    expect(code).toBe(0);
  });

  it("takes a configuration file with the base URL filled in, and stops on SIGTERM", async () => {
    const dir = mkdtempSync(join(tmpdir(), "fake-config-"));
    const config = join(dir, "updates.json");
    writeFileSync(config, JSON.stringify({ manifest: { version: "1.0.0", url: "{base}/download/app" } }));
    const child = serve("updates", "--config", config);
    const { base } = await firstLine(child);
    const manifest = (await (await fetch(`${base}/updater.json`)).json()) as { url: string };
    expect(manifest.url).toBe(`${base}/download/app`);
    child.kill("SIGTERM");
    const [code] = (await once(child, "exit")) as [number];
    expect(code).toBe(0);
  });

  it("refuses an unknown fake", async () => {
    const child = serve("nosuch");
    const [code] = (await once(child, "exit")) as [number];
    expect(code).toBe(2);
  });
});
