// The request each mode sends, compared with golden fixtures captured by the
// fake: address, the provider's own headers and the JSON body, key order
// included. Run with UPDATE_GOLDEN=1 to rewrite the fixtures after an
// intended change, format them with Prettier and review their diff.
import { readFileSync, writeFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { goldenMessages, goldenSystem, goldenTools } from "../testing/goldenRequest";
import { eventLog, modeSettings, withProvidersFake } from "../testing/providersFake";
import { providerFor } from "./send";

const fake = withProvidersFake();

// The headers a provider request sets itself; the platform adds the others.
const providerHeaders = [
  "content-type",
  "authorization",
  "x-api-key",
  "anthropic-version",
  "anthropic-dangerous-direct-browser-access",
];

const fixturePath = (mode: string) => new URL(`./fixtures/${mode}.request.json`, import.meta.url);

describe("the request of each mode", () => {
  it.each(["pelmora", "claude", "openai", "local"] as const)("%s matches its golden fixture", async (mode) => {
    const { onEvent } = eventLog();
    await providerFor(modeSettings(mode, fake().base))(goldenMessages, goldenSystem, goldenTools, onEvent);

    const [request] = fake().requests;
    expect(request).toBeDefined();
    if (!request) return;
    const captured = {
      path: request.path,
      headers: Object.fromEntries(
        providerHeaders
          .filter((name) => request.headers[name] !== undefined)
          .map((name) => [name, request.headers[name]]),
      ),
      body: JSON.parse(request.body) as unknown,
    };
    if (process.env.UPDATE_GOLDEN === "1") writeFileSync(fixturePath(mode), `${JSON.stringify(captured, null, 2)}\n`);

    const golden = JSON.parse(readFileSync(fixturePath(mode), "utf8")) as typeof captured;
    expect(captured).toEqual(golden);
    // toEqual ignores key order; the wire order is part of the contract.
    expect(JSON.stringify(captured.body)).toBe(JSON.stringify(golden.body));
  });
});
