import { describe, expect, it } from "vitest";
import { readDataEvents, type DataVerdict } from "./sse";

function streamOf(parts: (string | Uint8Array)[], onCancel?: () => void): ReadableStream<Uint8Array> {
  const encoder = new TextEncoder();
  let index = 0;
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      const part = parts[index++];
      if (part === undefined) controller.close();
      else controller.enqueue(typeof part === "string" ? encoder.encode(part) : part);
    },
    cancel() {
      onCancel?.();
    },
  });
}

async function collect(parts: (string | Uint8Array)[]) {
  const seen: unknown[] = [];
  await readDataEvents(streamOf(parts), (data): DataVerdict => {
    seen.push(data);
    return "continue";
  });
  return seen;
}

describe("readDataEvents", () => {
  it.each([
    ["event names, comments and blank lines", 'event: x\n: comment\n\ndata: {"a":1}\n\n', [{ a: 1 }]],
    ["carriage returns before line feeds", 'data: {"a":1}\r\n\r\ndata: {"b":2}\r\n', [{ a: 1 }, { b: 2 }]],
    ["[DONE] and unparsable lines", 'data: [DONE]\ndata: {oops\ndata: {"a":1}\n', [{ a: 1 }]],
    ["a data line without the blank after the colon", 'data:{"a":1}\ndata: {"b":2}\n', [{ b: 2 }]],
    ["a last piece without a line feed", 'data: {"a":1}\ndata: {"b":2}', [{ a: 1 }]],
    ["JSON that is not an object", 'data: 5\ndata: "text"\n', [5, "text"]],
  ])("keeps only complete data events: %s", async (_name, text, expected) => {
    expect(await collect([text])).toEqual(expected);
  });

  it("decodes characters split across every possible pair of parts", async () => {
    const text = 'data: {"t":"ä🌍€"}\n';
    const bytes = new TextEncoder().encode(text);
    for (let cut = 1; cut < bytes.length; cut++) {
      expect(await collect([bytes.slice(0, cut), bytes.slice(cut)])).toEqual([{ t: "ä🌍€" }]);
    }
  });

  it("assembles a long line that arrives one character at a time", async () => {
    const value = "x".repeat(5000);
    const text = `data: {"v":"${value}"}\n`;
    expect(await collect([...text])).toEqual([{ v: value }]);
  });

  it("stops reading and releases the stream when the caller says stop", async () => {
    let cancelled = false;
    const seen: unknown[] = [];
    await readDataEvents(
      streamOf(['data: {"n":1}\ndata: {"n":2}\n', 'data: {"n":3}\n'], () => (cancelled = true)),
      (data) => {
        seen.push(data);
        return "stop";
      },
    );
    expect(seen).toEqual([{ n: 1 }]);
    expect(cancelled).toBe(true);
  });

  it("treats a missing body as an empty stream", async () => {
    const seen: unknown[] = [];
    await readDataEvents(null, (data) => (seen.push(data), "continue"));
    expect(seen).toEqual([]);
  });
});
