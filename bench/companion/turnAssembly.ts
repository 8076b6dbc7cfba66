// What one chat request costs the companion core before and after the
// network: assembling the system prompt and tools for a turn over a
// 10,000-note notebook, and parsing a streamed reply of 100 KB on the wire
// in each format. Run on demand:
//
//   npx tsx bench/companion/turnAssembly.ts
//
// The notebook lives in memory. Its context is chosen the way the notebook's
// fallback context is (every note scored, the best 12 taken, 3,000 characters
// of each and 24,000 in all); that selection is timed on its own line because
// it belongs to the notebook, not to the prompt assembly.
import { chatSse, messagesSse, type ReplyStep } from "../../tests/fakes/providers/replies";
import { defaultSettings, type Settings } from "../../ui/shell/settings/record";
import { parseFrontmatter, stripFrontmatter } from "../../ui/notebook/folder/frontmatter";
import { documentScore } from "../../ui/notebook/folder/documents";
import { buildSystemPrompt, flattenSystem, systemBlocks } from "../../ui/companion/prompt/systemPrompt";
import { companionPersonaBlock } from "../../ui/companion/companions/resolve";
import { toolsForTurn } from "../../ui/companion/tools/toolsForTurn";
import { messagesRequestBody, streamAnthropicMessages } from "../../ui/companion/providers/messagesClient";
import { chatCompletionsRequestBody, streamChatCompletions } from "../../ui/companion/providers/chatCompletionsClient";
import type { ProviderRoute } from "../../ui/companion/providers/endpoints";

const noteCount = 10_000;
const types = ["project", "journal", "profile", "memory", "reference", "daily"];

function makeNotebook(): { name: string; text: string }[] {
  const notes: { name: string; text: string }[] = [];
  for (let i = 0; i < noteCount; i++) {
    const day = String((i % 28) + 1).padStart(2, "0");
    const body = `# Note ${i}\n\n${"Some thoughts about the garden, the budget and next steps. ".repeat(10 + (i % 50))}\n- [ ] Follow up on item ${i} ^t-${i.toString(36)}\n`;
    notes.push({
      name: `note-${i}.md`,
      text: `---\ntype: ${types[i % types.length]}\nstatus: active\nupdated: 2026-05-${day}\nproject: P${i % 40}\ntags: [a, b]\n---\n${body}`,
    });
  }
  return notes;
}

function selectContext(notes: { name: string; text: string }[], now: Date): string {
  const scored = notes
    .map((note, order) => ({ note, order, meta: parseFrontmatter(note.text) }))
    .map((entry) => ({ ...entry, score: documentScore(entry.meta, entry.note.name, now) }))
    .filter((entry) => entry.score >= 0)
    .sort((a, b) => b.score - a.score || a.order - b.order)
    .slice(0, 12);
  const blocks: string[] = [];
  let total = 0;
  for (const { note, meta } of scored) {
    const slug = note.name.replace(/\.md$/, "");
    const tag = meta.type ? ` [${[meta.type, meta.project, meta.updated].filter(Boolean).join(" · ")}]` : "";
    const block = `## ${slug}${tag}\n\n${stripFrontmatter(note.text).trim().slice(0, 3000)}`;
    if (total + block.length > 24_000) break;
    blocks.push(block);
    total += block.length;
  }
  return blocks.join("\n\n---\n\n");
}

function stats(samples: number[]): string {
  const sorted = [...samples].sort((a, b) => a - b);
  const at = (q: number) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const mean = samples.reduce((sum, value) => sum + value, 0) / samples.length;
  return `mean ${mean.toFixed(3)} ms, p50 ${at(0.5).toFixed(3)} ms, p95 ${at(0.95).toFixed(3)} ms (${samples.length} runs)`;
}

async function time(runs: number, work: () => unknown | Promise<unknown>): Promise<number[]> {
  for (let i = 0; i < Math.min(20, runs); i++) await work();
  const samples: number[] = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    await work();
    samples.push(performance.now() - start);
  }
  return samples;
}

const wireBytes = 100 * 1024;

/** Text deltas of a typical size and one tool call, growing until the encoded stream reaches 100 KB. */
function replyOfWireSize(encode: (steps: readonly ReplyStep[]) => string): Uint8Array {
  const piece = "The plan for today, step by step — ";
  const steps: ReplyStep[] = [
    { tool: { id: "call_1", name: "add_task", arguments: { text: "x".repeat(2000) }, pieces: 40 } },
  ];
  const perStep =
    new TextEncoder().encode(encode([{ text: piece }, { text: piece }])).length -
    new TextEncoder().encode(encode([{ text: piece }])).length;
  const base = new TextEncoder().encode(encode(steps)).length;
  for (let i = 0; i < Math.ceil((wireBytes - base) / perStep); i++) steps.unshift({ text: piece });
  return new TextEncoder().encode(encode(steps));
}

function streamOf(bytes: Uint8Array, chunk: number): ReadableStream<Uint8Array> {
  let offset = 0;
  return new ReadableStream({
    pull(controller) {
      if (offset >= bytes.length) return controller.close();
      controller.enqueue(bytes.subarray(offset, offset + chunk));
      offset += chunk;
    },
  });
}

async function main(): Promise<void> {
  const now = new Date();
  const settings: Settings = {
    ...defaultSettings,
    writableDirs: [],
    mode: "claude",
    model: "claude-haiku-4-5-20251001",
    apiKey: "sk-bench",
    orvelHome: "/notebook",
    tavilyApiKey: "tvly-bench",
    appleCalendarEnabled: true,
    appleRemindersEnabled: true,
    githubRepo: "me/app",
  };
  const notes = makeNotebook();
  console.log(
    `notebook: ${noteCount} notes, ${(notes.reduce((n, note) => n + note.text.length, 0) / 1e6).toFixed(1)} M characters`,
  );

  const selection = await time(20, () => selectContext(notes, now));
  const context = selectContext(notes, now);
  console.log(`context selection over the notebook (the notebook's share): ${stats(selection)}`);
  console.log(`context text: ${context.length} characters`);

  const persona = companionPersonaBlock(settings, "journal");
  const assembly = await time(2000, async () => {
    const { stable, volatile } = buildSystemPrompt(context, "I work nights.", persona, "## Support\n\nGo gently.", now);
    const tools = await toolsForTurn(settings);
    return JSON.stringify(
      messagesRequestBody(settings.model, [{ role: "user", content: "hi" }], systemBlocks(stable, volatile), tools),
    );
  });
  console.log(`system prompt + tools + Messages request body: ${stats(assembly)}`);
  const chatAssembly = await time(2000, async () => {
    const { stable, volatile } = buildSystemPrompt(context, "I work nights.", persona, undefined, now);
    const tools = await toolsForTurn(settings);
    const system = systemBlocks(stable, volatile);
    flattenSystem(system);
    return JSON.stringify(chatCompletionsRequestBody("gpt-4o-mini", [{ role: "user", content: "hi" }], system, tools));
  });
  console.log(`system prompt + tools + chat-completions request body: ${stats(chatAssembly)}`);

  const route: ProviderRoute = {
    url: "http://bench.invalid/",
    headers: {},
    model: "m",
    client: "messages",
    errorLabel: "e",
  };
  const formats = [
    ["Messages", messagesSse, streamAnthropicMessages],
    ["chat-completions", chatSse, streamChatCompletions],
  ] as const;
  for (const [name, encode, client] of formats) {
    const bytes = replyOfWireSize(encode);
    for (const chunk of [1024, 16_384]) {
      let deltas = 0;
      const samples = await time(50, async () => {
        deltas = 0;
        // The stream comes from memory, so only decoding and parsing are timed.
        globalThis.fetch = async () => new Response(streamOf(bytes, chunk));
        await client(route, [], "s", undefined, (event) => {
          if (event.type === "delta") deltas++;
        });
      });
      const mean = samples.reduce((sum, value) => sum + value, 0) / samples.length;
      console.log(
        `parse ${name} reply of ${(bytes.length / 1024).toFixed(0)} KB (${deltas} deltas, ${chunk}-byte reads): ${stats(samples)}, ${(bytes.length / 1e6 / (mean / 1000)).toFixed(1)} MB/s`,
      );
    }
  }
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
