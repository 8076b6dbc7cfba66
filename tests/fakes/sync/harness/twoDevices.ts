// Two devices of one account, end to end through the native commands and
// against the sync fake: one turns sync on, the other restores with the
// recovery code, both edit the same note, and afterwards both notebooks are
// byte for byte the same while the service has seen no path and no text.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { SyncFake } from "../syncFake";
import { Device, sameNotebooks, type SyncReport } from "./device";

const conflictMarker = " (conflict \u2014 ";
const notes = {
  "Journal/2025-03-07.md": "# Friday\n\nMet Ada about the lighthouse restoration.\n",
  "Projects/lighthouse-restoration.md": "# Lighthouse restoration\n\n- [ ] order the brass fittings\n",
};
const editOnA = "# Friday\n\nMet Ada about the lighthouse restoration.\nA: the fittings arrive Tuesday.\n";
const editOnB = "# Friday\n\nMet Ada about the lighthouse restoration.\nB: budget approved by the council.\n";

function counts(report: SyncReport): string {
  return `pushed ${report.pushed}, pulled ${report.pulled}, deleted ${report.deleted}, conflicts ${report.conflicts}`;
}

async function main(): Promise<void> {
  const scratch = mkdtempSync(join(tmpdir(), "pelmora-two-devices-"));
  const fake = new SyncFake({ tokens: { "tok-studio": "ada", "tok-laptop": "ada" } });
  const base = await fake.start();
  // A stalled service is given up after a second instead of a minute.
  const env = { PELMORA_TEST_SYNC_STALL_MS: "1000" };
  const a = new Device({ name: "Studio", token: "tok-studio", apiBase: base, folder: join(scratch, "a"), env });
  const b = new Device({ name: "Laptop", token: "tok-laptop", apiBase: base, folder: join(scratch, "b"), env });
  try {
    await Promise.all([a.start(), b.start()]);

    for (const [path, text] of Object.entries(notes)) a.write(path, text);
    const code = (await a.must("sync_enable", { args: a.args() })) as string;
    assert.match(code, /^([2-9A-HJKMNP-Z]{4}-){6}[2-9A-HJKMNP-Z]{2}$/);
    assert.deepEqual(await a.must("sync_status"), {
      enabled: true,
      firstSyncDone: true,
      recoveryAcked: false,
      lastSyncMs: 0,
      trackedFiles: 0,
    });
    await a.must("sync_ack_recovery");
    assert.equal(counts(await a.mustSync()), "pushed 2, pulled 0, deleted 0, conflicts 0");

    // The code as someone might type it from the printed kit.
    await b.must("sync_restore_with_code", { args: b.args(), code: code.toLowerCase().replaceAll("-", "") });
    const restored = (await b.must("sync_status")) as Record<string, unknown>;
    assert.equal(restored.enabled, true);
    assert.equal(restored.firstSyncDone, false);
    assert.equal(restored.recoveryAcked, true);
    assert.equal(counts(await b.mustSync()), "pushed 0, pulled 2, deleted 0, conflicts 0");
    assert.equal(sameNotebooks(a, b), undefined);

    // The same note edited on both ends; B's edit is the later one.
    a.write("Journal/2025-03-07.md", editOnA);
    await new Promise((resolve) => setTimeout(resolve, 20));
    b.write("Journal/2025-03-07.md", editOnB);
    const reports = [await a.mustSync(), await b.mustSync(), await a.mustSync(), await b.mustSync()];
    for (const report of reports) assert.deepEqual(report.errors, []);
    assert.equal(counts(reports[1]!), "pushed 2, pulled 0, deleted 0, conflicts 1");
    assert.equal(counts(reports[2]!), "pushed 0, pulled 2, deleted 0, conflicts 0");

    for (const device of [a, b]) {
      assert.equal(device.read("Journal/2025-03-07.md"), editOnB, `${device.name} keeps the later edit in the note`);
      const copies = [...device.files().keys()].filter((path) => path.includes(conflictMarker));
      assert.equal(copies.length, 1, `${device.name} has one conflict copy`);
      assert.match(copies[0]!, /^Journal\/2025-03-07 \(conflict \u2014 other device, \d{4}-\d\d-\d\d \d{4}\)\.md$/);
      assert.equal(device.read(copies[0]!), editOnA, `${device.name} keeps the other edit beside it`);
    }
    assert.equal(sameNotebooks(a, b), undefined);

    // What the service holds and what it was sent: envelopes and ids only.
    const secrets = [
      ...Object.keys(notes),
      "2025-03-07",
      "lighthouse",
      "Lighthouse",
      "brass fittings",
      "budget approved",
      "fittings arrive",
      "conflict",
    ];
    const stored: Buffer[] = [];
    for (const account of Object.values(
      fake.dump().accounts as Record<string, { blobs: Record<string, { bytes: string | null }> }>,
    )) {
      for (const blob of Object.values(account.blobs)) if (blob.bytes) stored.push(Buffer.from(blob.bytes, "base64"));
    }
    assert.ok(stored.length >= 3, "the service holds the notes");
    const log = Buffer.from(JSON.stringify(fake.requests));
    for (const secret of secrets) {
      for (const bytes of [...stored, log]) assert.equal(bytes.indexOf(secret), -1, `the service saw "${secret}"`);
    }

    // A service that accepts the request and then says nothing is given up.
    fake.inject({ method: "GET", path: "/sync/changes", stall: true });
    const stalled = await a.sync();
    assert.equal(stalled.ok, false);
    assert.match(stalled.error ?? "", /given up/);

    // Turning sync off on one device leaves its notebook as it was.
    const before = b.files();
    await b.must("sync_disable");
    assert.equal(((await b.must("sync_status")) as Record<string, unknown>).enabled, false);
    assert.deepEqual(b.files(), before);
    assert.equal((await b.sync()).error, "sync is not enabled on this device");
    console.log("two-device sync: all checks passed");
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
