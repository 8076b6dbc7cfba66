// A fake of the sync service's HTTP API on loopback: blobs with optimistic
// revisions and 412 on a stale base, tombstones, the change feed in pages,
// the enrollment slots, the recovery escrow and the device keys, each kept
// per account and reached by the device's bearer token.
//
// Besides the faults of the common base (a chosen status or HTML body, a
// stall, a dropped connection), configure() takes:
//   tokens          {token: account name}: the devices the fake knows
//   pageSize        entries per change-feed page (500 when absent)
//   enrollmentTtlMs how long an enrollment session lives (10 minutes)
//   forceConflict   {times?, blobId?}: the next writes are refused with 412
//                   and the real current revision, as if another device
//                   had just written
//   blobRevHeader   {value, times?}: the next blob reads carry this text as
//                   their "X-Rev" header instead of the revision (null: no
//                   header at all)
//   dumpTo          a file that receives the stored state as JSON, blob
//                   bytes in Base64 (see SyncFake.dump)
import { writeFileSync } from "node:fs";
import { FakeServer, type Reply, type RouteRequest } from "../base";
import { SyncAccount } from "./store";

export interface SyncFakeConfig {
  tokens?: Record<string, string>;
  pageSize?: number;
  enrollmentTtlMs?: number;
  forceConflict?: { times?: number; blobId?: string };
  blobRevHeader?: { value: string | null; times?: number };
  dumpTo?: string;
}

interface Device {
  id: number;
  account: SyncAccount;
}

const defaultPageSize = 500;
const defaultEnrollmentTtlMs = 10 * 60 * 1000;
const blobIdPattern = /^[0-9a-f]{64}$/;
const base64Pattern = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;

const refusal = (status: number, error: string): Reply => ({ status, json: { error } });
const isBase64 = (value: unknown): value is string => typeof value === "string" && base64Pattern.test(value);

export class SyncFake extends FakeServer {
  private readonly accounts = new Map<string, SyncAccount>();
  private readonly devices = new Map<string, Device>();
  private nextDeviceId = 1;
  private pageSize = defaultPageSize;
  private enrollmentTtlMs = defaultEnrollmentTtlMs;
  private forcedConflicts: { times: number; blobId?: string }[] = [];
  private revHeaderOverrides: { value: string | null; times: number }[] = [];

  constructor(config: SyncFakeConfig = {}) {
    super("sync");
    this.configure(config);
    this.route("GET", "/sync/changes", (r) => this.changes(r));
    this.route("GET", "/sync/blobs/:id", (r) => this.getBlob(r));
    this.route("PUT", "/sync/blobs/:id", (r) => this.putBlob(r));
    this.route("POST", "/sync/enrollments", (r) => this.createEnrollment(r));
    this.route("GET", "/sync/enrollments/:handle/:slot", (r) => this.getSlot(r));
    this.route("POST", "/sync/enrollments/:handle/:slot", (r) => this.postSlot(r));
    this.route("GET", "/sync/recovery", (r) => this.getRecovery(r));
    this.route("PUT", "/sync/recovery", (r) => this.putRecovery(r));
    this.route("PUT", "/sync/device-key", (r) => this.putDeviceKey(r));
  }

  /** Registers a device token for an account (created when new); answers the device id. */
  addDevice(token: string, accountName: string): number {
    const existing = this.devices.get(token);
    if (existing) return existing.id;
    let account = this.accounts.get(accountName);
    if (!account) {
      account = new SyncAccount(accountName);
      this.accounts.set(accountName, account);
    }
    const id = this.nextDeviceId++;
    this.devices.set(token, { id, account });
    return id;
  }

  account(name: string): SyncAccount | undefined {
    return this.accounts.get(name);
  }

  override configure(options: unknown): void {
    const config = (options ?? {}) as SyncFakeConfig;
    for (const [token, account] of Object.entries(config.tokens ?? {})) this.addDevice(token, account);
    if (config.pageSize !== undefined) {
      if (!Number.isInteger(config.pageSize) || config.pageSize < 1)
        throw new Error("pageSize must be a positive integer");
      this.pageSize = config.pageSize;
    }
    if (config.enrollmentTtlMs !== undefined) this.enrollmentTtlMs = config.enrollmentTtlMs;
    if (config.forceConflict) {
      this.forcedConflicts.push({ times: config.forceConflict.times ?? 1, blobId: config.forceConflict.blobId });
    }
    if (config.blobRevHeader) {
      this.revHeaderOverrides.push({ value: config.blobRevHeader.value, times: config.blobRevHeader.times ?? 1 });
    }
    if (config.dumpTo !== undefined) writeFileSync(config.dumpTo, JSON.stringify(this.dump()));
  }

  /** Forgets queued faults, forced conflicts and header overrides alike. */
  override clearFaults(): void {
    super.clearFaults();
    this.forcedConflicts = [];
    this.revHeaderOverrides = [];
  }

  override reset(): void {
    super.reset();
    this.accounts.clear();
    this.devices.clear();
    this.nextDeviceId = 1;
    this.pageSize = defaultPageSize;
    this.enrollmentTtlMs = defaultEnrollmentTtlMs;
  }

  /** Everything the service stores, per account; bytes in Base64. */
  dump(): Record<string, unknown> {
    const accounts: Record<string, unknown> = {};
    for (const [name, account] of this.accounts) {
      accounts[name] = {
        blobs: Object.fromEntries(
          [...account.blobs].map(([id, blob]) => [
            id,
            { rev: blob.rev, deleted: blob.bytes === null, bytes: blob.bytes?.toString("base64") ?? null },
          ]),
        ),
        feed: account.feed,
        recovery: account.recovery ?? null,
        deviceKeys: Object.fromEntries(account.deviceKeys),
        enrollments: Object.fromEntries(account.enrollments),
      };
    }
    return { accounts };
  }

  private caller(request: RouteRequest): Device | undefined {
    const header = request.headers.authorization;
    if (!header?.startsWith("Bearer ")) return undefined;
    return this.devices.get(header.slice("Bearer ".length));
  }

  private authorised(
    request: RouteRequest,
    handle: (device: Device) => Reply | Promise<Reply>,
  ): Reply | Promise<Reply> {
    const device = this.caller(request);
    if (!device) return refusal(401, "invalid or missing device token");
    return handle(device);
  }

  private changes(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const since = request.query.since ?? "";
      if (!/^\d+$/.test(since)) return refusal(400, "since must be a revision number");
      const { entries, more } = device.account.page(Number(since), this.pageSize);
      return { json: { seq: device.account.headSeq, more, device_id: device.id, changes: entries } };
    });
  }

  private getBlob(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const blob = device.account.read(request.params.id ?? "");
      if (!blob?.bytes) return refusal(404, "no such blob");
      const headers: Record<string, string> = { "Content-Type": "application/octet-stream" };
      const override = this.revHeaderOverrides[0];
      if (override) {
        override.times -= 1;
        if (override.times <= 0) this.revHeaderOverrides.shift();
        if (override.value !== null) headers["X-Rev"] = override.value;
      } else {
        headers["X-Rev"] = String(blob.rev);
      }
      return { headers, body: blob.bytes };
    });
  }

  private putBlob(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, async (device) => {
      const id = request.params.id ?? "";
      if (!blobIdPattern.test(id)) return refusal(400, "a blob id is 64 lowercase hexadecimal digits");
      const baseText = request.query.base_rev ?? "";
      if (!/^\d+$/.test(baseText)) return refusal(400, "base_rev must be a revision number");
      const deleted = request.query.deleted === "1";
      const bytes = deleted ? null : request.bytes;
      if (this.takeForcedConflict(id)) {
        return { status: 412, json: { error: "stale base revision", rev: device.account.currentRev(id) } };
      }
      const result = device.account.write(id, Number(baseText), bytes, device.id);
      if ("conflict" in result) return { status: 412, json: { error: "stale base revision", rev: result.conflict } };
      return { json: { rev: result.stored } };
    });
  }

  private createEnrollment(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const body = (request.json ?? {}) as Record<string, unknown>;
      if (typeof body.handle !== "string" || body.handle === "") return refusal(400, "an enrollment needs a handle");
      if (!isBase64(body.salt)) return refusal(400, "an enrollment needs a Base64 salt");
      device.account.enrollments.set(body.handle, { salt: body.salt, createdAtMs: Date.now() });
      return { status: 201, json: { ok: true } };
    });
  }

  private slotOf(request: RouteRequest): "request" | "grant" | undefined {
    const slot = request.params.slot;
    return slot === "request" || slot === "grant" ? slot : undefined;
  }

  private getSlot(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const slot = this.slotOf(request);
      const enrollment = device.account.enrollment(request.params.handle ?? "", this.enrollmentTtlMs, Date.now());
      if (!slot || !enrollment) return refusal(404, "no such enrollment");
      const reply: Record<string, unknown> = { salt: enrollment.salt };
      const ciphertext = enrollment[slot];
      if (ciphertext !== undefined) reply.ciphertext = ciphertext;
      return { json: reply };
    });
  }

  private postSlot(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const slot = this.slotOf(request);
      const enrollment = device.account.enrollment(request.params.handle ?? "", this.enrollmentTtlMs, Date.now());
      if (!slot || !enrollment) return refusal(404, "no such enrollment");
      const body = (request.json ?? {}) as Record<string, unknown>;
      if (!isBase64(body.ciphertext)) return refusal(400, "a message needs a Base64 ciphertext");
      enrollment[slot] = body.ciphertext;
      return { json: { ok: true } };
    });
  }

  private getRecovery(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const escrow = device.account.recovery;
      return escrow === undefined ? refusal(404, "no recovery escrow") : { json: { ciphertext: escrow } };
    });
  }

  private putRecovery(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const body = (request.json ?? {}) as Record<string, unknown>;
      if (!isBase64(body.ciphertext)) return refusal(400, "the escrow needs a Base64 ciphertext");
      device.account.recovery = body.ciphertext;
      return { json: { ok: true } };
    });
  }

  private putDeviceKey(request: RouteRequest): Reply | Promise<Reply> {
    return this.authorised(request, (device) => {
      const body = (request.json ?? {}) as Record<string, unknown>;
      if (!isBase64(body.pubkey) || Buffer.from(body.pubkey, "base64").length !== 32) {
        return refusal(400, "a device key is 32 bytes in Base64");
      }
      device.account.deviceKeys.set(device.id, body.pubkey);
      return { json: { ok: true } };
    });
  }

  private takeForcedConflict(blobId: string): boolean {
    const index = this.forcedConflicts.findIndex((forced) => forced.blobId === undefined || forced.blobId === blobId);
    if (index < 0) return false;
    const forced = this.forcedConflicts[index]!;
    forced.times -= 1;
    if (forced.times <= 0) this.forcedConflicts.splice(index, 1);
    return true;
  }
}
