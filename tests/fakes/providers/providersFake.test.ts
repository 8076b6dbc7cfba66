import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { ProvidersFake } from "./providersFake";
import { streamParts } from "./replies";

const fake = new ProvidersFake();
beforeAll(() => fake.start());
afterAll(() => fake.stop());

const post = (path: string, body: unknown) =>
  fetch(`${fake.base}${path}`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });

describe("the providers fake", () => {
  it("takes scripted replies and pages through the control interface, for other languages' tests", async () => {
    const configured = await post("/__control/configure", {
      chat: [{ steps: [{ text: "scripted" }] }, { status: 500, errorBody: { error: { message: "boom" } } }],
      pages: { hello: { contentType: "text/plain", body: "hi" } },
    });
    expect(configured.status).toBe(200);

    const first = await (await post("/v1/chat/completions", { model: "m" })).text();
    expect(first).toContain('"content":"scripted"');
    expect(first.trimEnd().endsWith("data: [DONE]")).toBe(true);
    const second = await post("/v1/chat/completions", { model: "m" });
    expect([second.status, await second.json()]).toEqual([500, { error: { message: "boom" } }]);
    expect(await (await fetch(`${fake.base}/pages/hello`)).text()).toBe("hi");

    const recorded = (await (await fetch(`${fake.base}/__control/requests`)).json()) as {
      path: string;
      body: string;
    }[];
    expect(recorded.map((request) => request.path)).toEqual([
      "/v1/chat/completions",
      "/v1/chat/completions",
      "/pages/hello",
    ]);
    expect(JSON.parse(recorded[0]?.body ?? "")).toEqual({ model: "m" });

    await post("/__control/reset", {});
    expect(await (await post("/v1/messages", {})).text()).toContain("Hello from the fake model.");
  });

  it.each([
    ["offsets", { splitAt: [9, 3, 3, 0, 40] }, ["abc", "defghi", "j"]],
    ["a part size", { chunkBytes: 4 }, ["abcd", "efgh", "ij"]],
    ["neither", {}, ["abcdefghij"]],
  ])("cuts a stream by %s", (_name, reply, parts) => {
    const text = (bytes: Uint8Array) => Buffer.from(bytes).toString();
    expect(streamParts(Buffer.from("abcdefghij"), reply).map(text)).toEqual(parts);
  });
});
