// Sync benchmark on loopback: one device with 10,000 notes against the sync
// fake, through the native commands as the page calls them. Reports the first
// full push, a run with nothing changed, and a run with 100 changed notes,
// with the requests each made. On demand only (tools/run-benchmarks.sh);
// PELMORA_BUILD_DIR picks the build, SYNC_BENCH_NOTES the notebook's size.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Device, type SyncReport } from "../../tests/fakes/sync/harness/device";
import { SyncFake } from "../../tests/fakes/sync/syncFake";

const noteCount = Number(process.env.SYNC_BENCH_NOTES ?? 10_000);
const changedCount = 100;

function noteText(index: number, revision: number): string {
  const body = `Note ${index}, revision ${revision}. `.repeat(20 + (index % 40));
  return `---\ntitle: Note ${index}\n---\n\n# Note ${index}\n\n${body}\n- [ ] follow up on ${index}\n`;
}

const notePath = (index: number) => `Folder ${index % 50}/note-${index}.md`;

async function timed(label: string, device: Device, fake: SyncFake): Promise<void> {
  const before = fake.requests.length;
  const started = process.hrtime.bigint();
  const report = (await device.must("sync_now", { args: device.args() })) as SyncReport;
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  const requests = fake.requests.length - before;
  console.log(
    `${label}: ${ms.toFixed(0)} ms, ${requests} requests ` +
      `(pushed ${report.pushed}, pulled ${report.pulled}, errors ${report.errors.length})`,
  );
}

async function main(): Promise<void> {
  const scratch = mkdtempSync(join(tmpdir(), "pelmora-sync-bench-"));
  const fake = new SyncFake({ tokens: { bench: "bench" } });
  const base = await fake.start();
  const device = new Device({ name: "Bench", token: "bench", apiBase: base, folder: join(scratch, "device") });
  try {
    await device.start();
    for (let i = 0; i < noteCount; i++) device.write(notePath(i), noteText(i, 1));
    await device.must("sync_enable", { args: device.args() });
    console.log(`sync benchmark: ${noteCount} notes on loopback`);
    await timed("first full push", device, fake);
    await timed("run with nothing changed", device, fake);
    for (let i = 0; i < changedCount; i++) {
      const index = Math.floor((i * noteCount) / changedCount);
      device.write(notePath(index), noteText(index, 2));
    }
    await timed(`run with ${changedCount} changed notes`, device, fake);
  } finally {
    await device.stop();
    await fake.stop();
    rmSync(scratch, { recursive: true, force: true });
  }
}

main().catch((error: unknown) => {
  console.error(error instanceof Error ? (error.stack ?? error.message) : String(error));
  process.exit(1);
});
