// Streamed replies of both wire formats, delivered by the fake in hostile
// parts, and the events they must produce.
import { describe, expect, it } from "vitest";
import { chatSse, messagesSse, type ReplyStep, type ScriptedReply } from "../../../tests/fakes/providers";
import { eventLog, modeSettings, withProvidersFake } from "../testing/providersFake";
import { interruptedReplyMessage } from "./messagesClient";
import { providerFor } from "./send";
import type { StreamEvent } from "./types";

const fake = withProvidersFake();

type Format = "messages" | "chat";
const formats: Format[] = ["messages", "chat"];

async function run(format: Format, reply: ScriptedReply, signal?: AbortSignal): Promise<StreamEvent[]> {
  const { events, onEvent } = eventLog();
  if (format === "messages") fake().queueMessages(reply);
  else fake().queueChat(reply);
  const settings = modeSettings(format === "messages" ? "claude" : "openai", fake().base);
  await providerFor(settings)([{ role: "user", content: "hi" }], "system", undefined, onEvent, signal);
  return events;
}

const richSteps: ReplyStep[] = [
  { text: "Héllo " },
  { tool: { id: "call_1", name: "fetch_url", arguments: { url: "https://example.com/ü" }, pieces: 4, namePieces: 2 } },
  { text: "wörld 🌍" },
  { tool: { id: "call_2", name: "add_task", arguments: { text: "Buy milk — 2 L" }, pieces: 3 } },
  { tool: { id: "call_3", name: "create_note", arguments: { relativePath: "Journal/a.md", content: "x" } } },
];

const richEvents: StreamEvent[] = [
  { type: "delta", text: "Héllo " },
  { type: "delta", text: "wörld 🌍" },
  { type: "fetch_url", call: { id: "call_1", name: "fetch_url", input: { url: "https://example.com/ü" } } },
  {
    type: "tool_calls",
    calls: [
      { id: "call_2", name: "add_task", input: { text: "Buy milk — 2 L" } },
      { id: "call_3", name: "create_note", input: { relativePath: "Journal/a.md", content: "x" } },
    ],
  },
  { type: "done" },
];

/** Byte offsets that fall inside each multi-byte character of the stream. */
function offsetsInsideCharacters(text: string): number[] {
  const offsets: number[] = [];
  let position = 0;
  for (const character of text) {
    const size = Buffer.byteLength(character);
    for (let inner = 1; inner < size; inner++) offsets.push(position + inner);
    position += size;
  }
  return offsets;
}

describe("a reply delivered in hostile parts", () => {
  const partings: [string, (sse: string) => Partial<ScriptedReply>][] = [
    ["in one piece", () => ({})],
    ["one byte at a time", () => ({ chunkBytes: 1 })],
    ["cut inside every multi-byte character", (sse) => ({ splitAt: offsetsInsideCharacters(sse) })],
    ["in parts of 7 bytes", () => ({ chunkBytes: 7 })],
  ];

  it.each(formats.flatMap((format) => partings.map(([name, parting]) => [format, name, parting] as const)))(
    "%s stream %s gives the exact events",
    async (format, _name, parting) => {
      const sse = (format === "messages" ? messagesSse : chatSse)(richSteps);
      expect(await run(format, { sse, ...parting(sse) })).toEqual(richEvents);
    },
  );
});

describe("tool calls", () => {
  it.each(formats)(
    "%s: an empty input is an empty object, unparsable arguments drop only that call",
    async (format) => {
      const events = await run(format, {
        steps: [
          { tool: { id: "a", name: "set_focus", arguments: "" } },
          { tool: { id: "b", name: "read_note", arguments: '{"path": "about"' } },
          { tool: { id: "c", name: "read_note", arguments: "[1, 2]" } },
          { tool: { id: "d", name: "web_search", arguments: { query: "tides" } } },
        ],
      });
      expect(events).toEqual([
        { type: "focus", call: { id: "a", name: "set_focus", input: {} } },
        { type: "search", call: { id: "d", name: "web_search", input: { query: "tides" } } },
        { type: "done" },
      ]);
    },
  );

  it("chat completions: a call without an id gets a random one, and a name sent in pieces is joined", async () => {
    const events = await run("chat", {
      steps: [
        { tool: { name: "create_github_issue", namePieces: 3, arguments: { title: "T", body: "B" }, pieces: 2 } },
      ],
    });
    expect(events).toHaveLength(2);
    const [github] = events;
    expect(github).toMatchObject({
      type: "github",
      call: { name: "create_github_issue", input: { title: "T", body: "B" } },
    });
    expect(github && "call" in github ? github.call.id : "").toMatch(/^[0-9a-f-]{36}$/);
  });

  it("every client tool is reported under its own event kind", async () => {
    const names = [
      ["set_focus", "focus"],
      ["web_search", "search"],
      ["fetch_url", "fetch_url"],
      ["read_local_file", "read_file"],
      ["read_note", "read_note"],
      ["send_feedback", "send_feedback"],
      ["create_calendar_event", "apple"],
      ["create_reminder", "apple"],
      ["create_github_issue", "github"],
    ];
    const events = await run("messages", {
      steps: names.map(([name], i) => ({ tool: { id: `t${i}`, name: name as string, arguments: {} } })),
    });
    expect(events.map((event) => event.type)).toEqual([...names.map(([, type]) => type), "done"]);
  });
});

describe("errors", () => {
  it.each([
    [
      "pelmora",
      { status: 529, errorBody: { error: { type: "overloaded_error", message: "Overloaded" } } },
      "Overloaded",
    ],
    ["pelmora", { status: 503 }, "Pelmora Cloud error 503"],
    ["claude", { status: 401, errorBody: { error: { message: "invalid x-api-key" } } }, "invalid x-api-key"],
    ["claude", { status: 500, errorBody: "<html>oops</html>" }, "API error 500"],
    [
      "openai",
      { status: 401, errorBody: { error: { message: "Incorrect API key provided" } } },
      "Incorrect API key provided",
    ],
    ["openai", { status: 429, errorBody: {} }, "OpenAI API error 429"],
    ["local", { status: 404 }, "Local endpoint error 404"],
  ] as const)("%s answering %o reports %s and no done", async (mode, reply, message) => {
    const { events, onEvent } = eventLog();
    if (mode === "pelmora" || mode === "claude") fake().queueMessages(reply);
    else fake().queueChat(reply);
    await providerFor(modeSettings(mode, fake().base))([{ role: "user", content: "hi" }], "s", undefined, onEvent);
    expect(events).toEqual([{ type: "error", message }]);
  });

  it.each(formats)("%s: after an in-band error the stream delivers nothing more", async (format) => {
    const events = await run(format, {
      steps: [
        { text: "Part one" },
        { error: "Overloaded, try later" },
        { text: "stray text" },
        { tool: { id: "x", name: "add_task", arguments: { text: "stray" } } },
      ],
    });
    expect(events).toEqual([
      { type: "delta", text: "Part one" },
      { type: "error", message: "Overloaded, try later" },
    ]);
  });

  it.each([
    ["messages", 'event: error\ndata: {"type":"error","error":{"type":"overloaded_error"}}\n\n'],
    ["chat", 'data: {"error":{"code":500}}\n\n'],
  ] as const)("%s: an error without a message reports the interrupted-reply sentence", async (format, raw) => {
    expect(await run(format, { steps: [{ raw }] })).toEqual([{ type: "error", message: interruptedReplyMessage }]);
  });

  it("chat completions: chunks with an empty choices list are skipped", async () => {
    const events = await run("chat", { steps: [{ raw: 'data: {"choices":[]}\n\n' }, { text: "after" }] });
    expect(events).toEqual([{ type: "delta", text: "after" }, { type: "done" }]);
  });

  it.each(formats)("%s: a dropped connection rejects, keeping what arrived and sending no done", async (format) => {
    const { events, onEvent } = eventLog();
    const steps: ReplyStep[] = [{ text: "first" }, { text: "second" }];
    const sse = (format === "messages" ? messagesSse : chatSse)(steps);
    const reply: ScriptedReply = { sse, splitAt: [sse.indexOf("second") + 20], cutAfterChunks: 1 };
    if (format === "messages") fake().queueMessages(reply);
    else fake().queueChat(reply);
    const settings = modeSettings(format === "messages" ? "claude" : "openai", fake().base);
    await expect(providerFor(settings)([{ role: "user", content: "hi" }], "s", undefined, onEvent)).rejects.toThrow();
    expect(events.map((event) => event.type)).not.toContain("done");
  });

  it("a stalled stream ends when its caller aborts", async () => {
    const controller = new AbortController();
    const { events } = eventLog();
    const sse = chatSse([{ text: "waiting" }]);
    fake().queueChat({ sse, splitAt: [sse.indexOf("\n\n", sse.indexOf("waiting")) + 2], stallAfterChunks: 1 });
    const settings = modeSettings("openai", fake().base);
    const request = providerFor(settings)(
      [{ role: "user", content: "hi" }],
      "s",
      undefined,
      (event) => {
        events.push(event);
        if (event.type === "delta") controller.abort();
      },
      controller.signal,
    );
    await expect(request).rejects.toThrow();
    expect(events).toEqual([{ type: "delta", text: "waiting" }]);
  });
});
