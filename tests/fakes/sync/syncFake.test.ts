import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { fakeFactories } from "../registry";
import { SyncFake } from "./syncFake";

const blob = (c: string) => c.repeat(64);

describe("SyncFake", () => {
  const fake = new SyncFake();
  beforeAll(async () => {
    await fake.start();
  });
  afterAll(async () => {
    await fake.stop();
  });
  afterEach(() => {
    fake.reset();
  });

  const call = (token: string | null, method: string, path: string, body?: BodyInit) =>
    fetch(`${fake.base}${path}`, {
      method,
      body,
      headers: token === null ? {} : { Authorization: `Bearer ${token}` },
    });
  const json = async (response: Response) => [response.status, await response.json()] as const;

  it("knows devices only by their tokens and keeps accounts apart", async () => {
    fake.configure({ tokens: { a1: "ada", a2: "ada", g1: "grace" } });
    expect(await json(await call(null, "GET", "/sync/changes?since=0"))).toEqual([
      401,
      { error: "invalid or missing device token" },
    ]);
    expect((await call("unknown", "GET", "/sync/recovery")).status).toBe(401);
    expect((await call("a1", "PUT", `/sync/blobs/${blob("a")}?base_rev=0`, "x")).status).toBe(200);
    expect((await call("a2", "GET", `/sync/blobs/${blob("a")}`)).status).toBe(200);
    expect((await call("g1", "GET", `/sync/blobs/${blob("a")}`)).status).toBe(404);
  });

  it("keeps bytes and revisions, refuses stale bases, and keeps a tombstone's revision", async () => {
    fake.configure({ tokens: { t: "ada" } });
    const bytes = new Uint8Array([0x50, 0x53, 0x45, 0x31, 0, 0xff, 0x80, 0x0a]);
    expect(await json(await call("t", "PUT", `/sync/blobs/${blob("b")}?base_rev=0`, bytes))).toEqual([200, { rev: 1 }]);
    const read = await call("t", "GET", `/sync/blobs/${blob("b")}`);
    expect(read.headers.get("x-rev")).toBe("1");
    expect(new Uint8Array(await read.arrayBuffer())).toEqual(bytes);
    expect((await json(await call("t", "PUT", `/sync/blobs/${blob("b")}?base_rev=0`, "y")))[1]).toMatchObject({
      rev: 1,
    });
    expect(await json(await call("t", "PUT", `/sync/blobs/${blob("b")}?base_rev=1&deleted=1`))).toEqual([
      200,
      { rev: 2 },
    ]);
    expect((await call("t", "GET", `/sync/blobs/${blob("b")}`)).status).toBe(404);
    const stale = await call("t", "PUT", `/sync/blobs/${blob("b")}?base_rev=0`, "z");
    expect([stale.status, ((await stale.json()) as { rev: number }).rev]).toEqual([412, 2]);
    expect((await call("t", "PUT", `/sync/blobs/not-an-id?base_rev=0`, "z")).status).toBe(400);
    expect((await call("t", "PUT", `/sync/blobs/${blob("b")}`, "z")).status).toBe(400);
  });

  it("pages the change feed and marks each device's own changes", async () => {
    const own = fake.addDevice("a", "ada");
    const other = fake.addDevice("b", "ada");
    fake.configure({ pageSize: 2 });
    for (const c of ["1", "2", "3"]) await call("b", "PUT", `/sync/blobs/${blob(c)}?base_rev=0`, c);
    await call("a", "PUT", `/sync/blobs/${blob("1")}?base_rev=1&deleted=1`);
    const [, first] = await json(await call("a", "GET", "/sync/changes?since=0"));
    expect(first).toMatchObject({ seq: 4, more: true, device_id: own });
    expect(first.changes).toEqual([
      { blob_id: blob("1"), rev: 1, seq: 1, size: 1, deleted: false, device_id: other },
      { blob_id: blob("2"), rev: 1, seq: 2, size: 1, deleted: false, device_id: other },
    ]);
    const [, last] = await json(await call("a", "GET", "/sync/changes?since=2"));
    expect(last.more).toBe(false);
    expect(last.changes.map((c: { seq: number; deleted: boolean }) => [c.seq, c.deleted])).toEqual([
      [3, false],
      [4, true],
    ]);
    expect((await call("a", "GET", "/sync/changes")).status).toBe(400);
  });

  it("relays enrollment slots until they expire", async () => {
    fake.configure({ tokens: { t: "ada" } });
    const post = (path: string, body: unknown) => call("t", "POST", path, JSON.stringify(body));
    expect((await call("t", "GET", "/sync/enrollments/ABCD/request")).status).toBe(404);
    expect((await post("/sync/enrollments", { handle: "ABCD", salt: "c2FsdA==" })).status).toBe(201);
    expect(await json(await call("t", "GET", "/sync/enrollments/ABCD/request"))).toEqual([200, { salt: "c2FsdA==" }]);
    expect((await post("/sync/enrollments/ABCD/request", { ciphertext: "not base64!" })).status).toBe(400);
    expect((await post("/sync/enrollments/ABCD/grant", { ciphertext: "Z3JhbnQ=" })).status).toBe(200);
    expect(await json(await call("t", "GET", "/sync/enrollments/ABCD/grant"))).toEqual([
      200,
      { salt: "c2FsdA==", ciphertext: "Z3JhbnQ=" },
    ]);
    expect((await call("t", "GET", "/sync/enrollments/ABCD/other")).status).toBe(404);
    fake.configure({ enrollmentTtlMs: 0 });
    await new Promise((resolve) => setTimeout(resolve, 5));
    expect((await call("t", "GET", "/sync/enrollments/ABCD/grant")).status).toBe(404);
  });

  it("keeps one recovery escrow and each device's key", async () => {
    fake.configure({ tokens: { t: "ada" } });
    expect(await json(await call("t", "GET", "/sync/recovery"))).toEqual([404, { error: "no recovery escrow" }]);
    await call("t", "PUT", "/sync/recovery", JSON.stringify({ ciphertext: "ZXNjcm93" }));
    expect(await json(await call("t", "GET", "/sync/recovery"))).toEqual([200, { ciphertext: "ZXNjcm93" }]);
    const key = Buffer.alloc(32, 7).toString("base64");
    expect((await call("t", "PUT", "/sync/device-key", JSON.stringify({ pubkey: "c2hvcnQ=" }))).status).toBe(400);
    expect((await call("t", "PUT", "/sync/device-key", JSON.stringify({ pubkey: key }))).status).toBe(200);
    expect(fake.dump()).toMatchObject({ accounts: { ada: { recovery: "ZXNjcm93", deviceKeys: { "1": key } } } });
  });

  it("forces conflicts with the real revision, overrides the revision header, and dumps its store", async () => {
    fake.configure({ tokens: { t: "ada" } });
    await call("t", "PUT", `/sync/blobs/${blob("c")}?base_rev=0`, "one");
    fake.configure({ forceConflict: { blobId: blob("c"), times: 1 } });
    expect((await call("t", "PUT", `/sync/blobs/${blob("d")}?base_rev=0`, "d")).status).toBe(200);
    expect(await json(await call("t", "PUT", `/sync/blobs/${blob("c")}?base_rev=1`, "two"))).toEqual([
      412,
      { error: "stale base revision", rev: 1 },
    ]);
    expect((await call("t", "PUT", `/sync/blobs/${blob("c")}?base_rev=1`, "two")).status).toBe(200);

    fake.configure({ blobRevHeader: { value: null } });
    expect((await call("t", "GET", `/sync/blobs/${blob("c")}`)).headers.get("x-rev")).toBeNull();
    expect((await call("t", "GET", `/sync/blobs/${blob("c")}`)).headers.get("x-rev")).toBe("2");

    const file = join(mkdtempSync(join(tmpdir(), "sync-dump-")), "store.json");
    fake.configure({ dumpTo: file });
    const dumped = JSON.parse(readFileSync(file, "utf8")) as {
      accounts: { ada: { blobs: Record<string, { rev: number; bytes: string }> } };
    };
    expect(dumped.accounts.ada.blobs[blob("c")]).toEqual({ rev: 2, deleted: false, bytes: "dHdv" });
  });

  it("is registered for the command line", () => {
    expect(fakeFactories.sync?.()).toBeInstanceOf(SyncFake);
  });
});
