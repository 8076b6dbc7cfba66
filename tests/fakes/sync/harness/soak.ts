// A bounded soak of two devices: random edits, deletions and renames on both
// ends, syncs with faults injected into the service, then clean syncs until
// both devices are quiet. Afterwards both notebooks must be identical and
// every line ever written must still be somewhere in them, except the lines
// of notes that a device deleted after it had seen them.
//
// Every edit appends one unique line, so a note's history is its lines. Set
// SOAK_SEED to repeat a run; SOAK_ROUNDS and SOAK_SECONDS bound it.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Fault } from "../../base";
import { SyncFake } from "../syncFake";
import { Device, sameNotebooks } from "./device";

const seed = Number(process.env.SOAK_SEED ?? Date.now() % 1_000_000);
const maxRounds = Number(process.env.SOAK_ROUNDS ?? 40);
const maxSeconds = Number(process.env.SOAK_SECONDS ?? 30);
// SOAK_TRACE=1 prints every edit, fault and run, to follow a failing seed.
const trace = process.env.SOAK_TRACE === "1" ? (line: string) => console.log(line) : () => undefined;

// A small generator with a seed, so a failing run can be repeated.
function generator(start: number): () => number {
  let state = start >>> 0 || 1;
  return () => {
    state ^= state << 13;
    state ^= state >>> 17;
    state ^= state << 5;
    return (state >>> 0) / 4294967296;
  };
}
const random = generator(seed);
const pick = <T>(items: readonly T[]): T => items[Math.floor(random() * items.length)] as T;

const paths = ["Journal/today.md", "Journal/plan.md", "Projects/garden.md", "Projects/boat.md", "inbox.md"];
const lineTag = /^line \d+ by \w+$/;

const written = new Set<string>();
const retired = new Set<string>();
let lineCount = 0;
let renameCount = 0;

function linesOf(text: string): string[] {
  return text.split("\n").filter((line) => lineTag.test(line));
}

function edit(device: Device): string {
  const existing = [...device.files().keys()];
  const roll = random();
  if (existing.length > 0 && roll < 0.15) {
    const path = pick(existing);
    for (const line of linesOf(device.read(path) ?? "")) retired.add(line);
    device.remove(path);
    return `delete ${path}`;
  }
  if (existing.length > 0 && roll < 0.25) {
    const from = pick(existing);
    // A fresh name: moving a note over another would delete that one unseen.
    const to = `${pick(["Journal", "Projects", "Archive"])}/moved-${++renameCount}.md`;
    device.rename(from, to);
    return `rename ${from} -> ${to}`;
  }
  const path = roll < 0.7 && existing.length > 0 ? pick(existing) : pick(paths);
  const line = `line ${++lineCount} by ${device.name}`;
  written.add(line);
  device.write(path, `${device.read(path) ?? ""}${line}\n`);
  return `append to ${path}`;
}

const faults: (Fault | "conflict")[] = [
  { status: 500, body: { error: "the service fell over" } },
  { status: 502, body: "<html><body>Bad gateway</body></html>" },
  { drop: true },
  { stall: true },
  { method: "PUT", status: 503, body: "<html>busy</html>" },
  { method: "GET", path: "/sync/changes", drop: true },
  "conflict",
];

async function main(): Promise<void> {
  console.log(`soak seed ${seed}`);
  const scratch = mkdtempSync(join(tmpdir(), "pelmora-soak-"));
  const fake = new SyncFake({ tokens: { "tok-a": "soak", "tok-b": "soak" }, pageSize: 3 });
  const base = await fake.start();
  const env = { PELMORA_TEST_SYNC_STALL_MS: "300" };
  const a = new Device({ name: "Alpha", token: "tok-a", apiBase: base, folder: join(scratch, "a"), env });
  const b = new Device({ name: "Beta", token: "tok-b", apiBase: base, folder: join(scratch, "b"), env });
  const started = Date.now();
  try {
    await Promise.all([a.start(), b.start()]);
    a.write("inbox.md", "line 0 by Alpha\n");
    written.add("line 0 by Alpha");
    const code = (await a.must("sync_enable", { args: a.args() })) as string;
    await b.must("sync_restore_with_code", { args: b.args(), code });

    let rounds = 0;
    let failedRuns = 0;
    while (rounds < maxRounds && Date.now() - started < maxSeconds * 1000) {
      rounds += 1;
      for (const device of [a, b]) {
        const edits = 1 + Math.floor(random() * 3);
        for (let i = 0; i < edits; i++) trace(`${device.name}: ${edit(device)}`);
      }
      for (const device of random() < 0.5 ? [a, b] : [b, a]) {
        if (random() < 0.3) continue;
        if (random() < 0.35) {
          const fault = pick(faults);
          if (fault === "conflict") fake.configure({ forceConflict: { times: 1 } });
          else fake.inject({ ...fault, times: 1 });
          trace(`fault before ${device.name}'s run: ${JSON.stringify(fault)}`);
        }
        const result = await device.sync();
        if (!result.ok) failedRuns += 1;
        trace(`${device.name} syncs: ${JSON.stringify(result.ok ? result.value : result.error)}`);
      }
      fake.clearFaults();
    }

    // Clean syncs until a whole round changes nothing on either device.
    let quiet = false;
    for (let i = 0; i < 10 && !quiet; i++) {
      const first = await a.mustSync();
      const second = await b.mustSync();
      const busy = (r: typeof first) => r.pushed + r.pulled + r.deleted + r.conflicts + r.errors.length;
      quiet = busy(first) + busy(second) === 0;
    }
    assert.ok(quiet, "the devices did not settle");
    const difference = sameNotebooks(a, b);
    assert.equal(difference, undefined, difference);

    const present = new Set<string>();
    for (const bytes of a.files().values()) for (const line of linesOf(bytes.toString("utf8"))) present.add(line);
    const lost = [...written].filter((line) => !retired.has(line) && !present.has(line));
    assert.deepEqual(lost, [], `lines lost (seed ${seed})`);
    console.log(
      `soak: ${rounds} rounds, ${written.size} lines written, ${retired.size} retired by deletions, ` +
        `${a.files().size} files agreed, ${failedRuns} runs failed under faults, seed ${seed}`,
    );
  } finally {
    await Promise.all([a.stop(), b.stop()]);
    await fake.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error: unknown) => {
  console.error(error instanceof Error ? (error.stack ?? error.message) : String(error));
  process.exit(1);
});
