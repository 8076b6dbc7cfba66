// The state of the fake sync service, apart from HTTP: per account the
// blobs with their revisions, the change feed, the recovery escrow, the
// device keys and the enrollment sessions. Revisions count per blob from 1;
// a tombstone is a revision like any other, so a blob deleted at revision 4
// answers 404 to reads but takes its next write only on base 4. The feed
// keeps every write in order, numbered across the account.

export interface FeedEntry {
  blob_id: string;
  rev: number;
  seq: number;
  size: number;
  deleted: boolean;
  device_id: number;
}

export interface StoredBlob {
  rev: number;
  /** Null for a tombstone. */
  bytes: Buffer | null;
}

export interface Enrollment {
  /** Base64 as the host sent it. */
  salt: string;
  request?: string;
  grant?: string;
  createdAtMs: number;
}

export type WriteResult = { stored: number } | { conflict: number };

export class SyncAccount {
  readonly blobs = new Map<string, StoredBlob>();
  readonly feed: FeedEntry[] = [];
  recovery: string | undefined;
  /** Public keys (Base64) by device id. */
  readonly deviceKeys = new Map<number, string>();
  readonly enrollments = new Map<string, Enrollment>();

  constructor(readonly name: string) {}

  currentRev(blobId: string): number {
    return this.blobs.get(blobId)?.rev ?? 0;
  }

  /** A live blob; tombstones and blobs that never existed read as absent. */
  read(blobId: string): StoredBlob | undefined {
    const blob = this.blobs.get(blobId);
    return blob && blob.bytes !== null ? blob : undefined;
  }

  /** Stores bytes, or a tombstone for null, when the base is the current revision. */
  write(blobId: string, baseRev: number, bytes: Buffer | null, deviceId: number): WriteResult {
    const current = this.currentRev(blobId);
    if (baseRev !== current) return { conflict: current };
    const rev = current + 1;
    this.blobs.set(blobId, { rev, bytes });
    this.feed.push({
      blob_id: blobId,
      rev,
      seq: this.feed.length + 1,
      size: bytes?.length ?? 0,
      deleted: bytes === null,
      device_id: deviceId,
    });
    return { stored: rev };
  }

  /** The feed after `since`, at most `pageSize` entries, and whether more follow. */
  page(since: number, pageSize: number): { entries: FeedEntry[]; more: boolean } {
    const after = this.feed.filter((entry) => entry.seq > since);
    return { entries: after.slice(0, pageSize), more: after.length > pageSize };
  }

  get headSeq(): number {
    return this.feed.length;
  }

  /** A live enrollment; expired ones are forgotten on the way. */
  enrollment(handle: string, ttlMs: number, nowMs: number): Enrollment | undefined {
    const found = this.enrollments.get(handle);
    if (found && nowMs - found.createdAtMs > ttlMs) {
      this.enrollments.delete(handle);
      return undefined;
    }
    return found;
  }
}
