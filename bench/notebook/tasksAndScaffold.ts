// Benchmark of the notebook model over a generated notebook of 10,000 notes:
// the median time of listing and extracting every task (the CLI's `tasks`)
// and of the start-up scaffold check (`scaffold`), through Node's file system.
//
//   npx tsx bench/notebook/tasksAndScaffold.ts [--notes N] [--runs N] [--keep]
import { mkdir, mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { performance } from "node:perf_hooks";
import { createNodeFileAccess } from "../../ui/notebook/fileAccess/nodeFileAccess";
import { ensureNotebookScaffold } from "../../ui/notebook/folder/scaffold";
import { extractAllTasks } from "../../ui/notebook/tasks/allTasks";

function option(name: string, fallback: number): number {
  const index = process.argv.indexOf(`--${name}`);
  const value = index < 0 ? undefined : Number(process.argv[index + 1]);
  return value && value > 0 ? value : fallback;
}

// A small deterministic generator, so every run measures the same notebook.
function random(seed: number): () => number {
  let state = seed;
  return () => {
    state = (state * 1_664_525 + 1_013_904_223) % 4_294_967_296;
    return state / 4_294_967_296;
  };
}

const words = "call email plan review draft buy fix clean book pay read write send check update order renew ship".split(
  " ",
);
const nouns =
  "bank report garden invoice roof budget client doctor groceries slides car passport lawn taxes course".split(" ");

function generatedNote(index: number, next: () => number): { path: string; text: string } {
  const pick = <T>(list: T[]) => list[Math.floor(next() * list.length)] as T;
  const day = new Date(Date.UTC(2024, 0, 1) + index * 3_600_000 * 5).toISOString().slice(0, 10);
  const kind = index % 10;
  const folder =
    kind < 4 ? "Journal" : kind < 7 ? `Projects/project-${index % 40}` : kind < 9 ? "Journal/daily" : "Memory";
  const type = ["journal", "journal", "tracker", "daily", "plan", "plan", "reference", "daily", "weekly", "reference"][
    kind
  ];
  const lines = [
    "---",
    `type: ${type}`,
    "status: active",
    `updated: ${day}`,
    `project: project-${index % 40}`,
    "tags: [bench, notes]",
    "---",
    "",
    `# Note ${index}`,
    "",
  ];
  const sections = 1 + Math.floor(next() * 4);
  for (let section = 0; section < sections; section++) {
    lines.push(`## ${pick(["Today", "This week", "Later", "Notes", "Backlog", "P1"])}`, "");
    // Most notes are short; one in twenty is a long journal entry.
    const paragraphs = next() < 0.05 ? 10 + Math.floor(next() * 20) : Math.floor(next() * 3);
    for (let p = 0; p < paragraphs; p++) {
      lines.push(Array.from({ length: 20 + Math.floor(next() * 60) }, () => pick([...words, ...nouns])).join(" "), "");
    }
    const tasks = Math.floor(next() * 6);
    for (let t = 0; t < tasks; t++) {
      const done = next() < 0.4;
      const text = `${pick(words)} the ${pick(nouns)} ~${5 + Math.floor(next() * 60)}m`;
      const stamp = done ? ` ✅ ${day}` : "";
      const id =
        next() < 0.7
          ? ` ^t-${Math.floor(next() * 2_176_782_336)
              .toString(36)
              .padStart(6, "0")}`
          : "";
      lines.push(`- [${done ? "x" : next() < 0.2 ? "~" : " "}] ${text}${stamp}${id}`);
    }
    lines.push("");
  }
  return { path: `${folder}/note-${index}.md`, text: lines.join("\n") };
}

async function generateNotebook(root: string, count: number): Promise<number> {
  const next = random(42);
  let bytes = 0;
  for (let index = 0; index < count; index++) {
    const note = generatedNote(index, next);
    const path = join(root, note.path);
    await mkdir(dirname(path), { recursive: true });
    await writeFile(path, note.text, "utf8");
    bytes += Buffer.byteLength(note.text);
  }
  return bytes;
}

async function median(runs: number, job: () => Promise<unknown>): Promise<number> {
  const times: number[] = [];
  for (let run = 0; run < runs; run++) {
    const start = performance.now();
    await job();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)] ?? 0;
}

const noteCount = option("notes", 10_000);
const runs = option("runs", 5);
const root = await mkdtemp(join(tmpdir(), "pelmora-bench-"));
try {
  const bytes = await generateNotebook(root, noteCount);
  const fs = createNodeFileAccess();
  const now = new Date("2026-03-04T10:00");
  await ensureNotebookScaffold(fs, root, now);
  const { tasks } = await extractAllTasks(fs, [root], now);
  const tasksMs = await median(runs, () => extractAllTasks(fs, [root], now));
  const scaffoldMs = await median(runs, () => ensureNotebookScaffold(fs, root, now));
  console.log(
    JSON.stringify(
      {
        notes: noteCount,
        averageNoteBytes: Math.round(bytes / noteCount),
        tasks: tasks.length,
        runs,
        medianTasksMs: Math.round(tasksMs),
        medianScaffoldMs: Math.round(scaffoldMs * 10) / 10,
      },
      null,
      2,
    ),
  );
} finally {
  if (!process.argv.includes("--keep")) await rm(root, { recursive: true, force: true });
  else console.log(`Notebook kept at ${root}`);
}
