// Outside the application window the device roster has no native side; this
// stand-in keeps one roster view in local storage so the device list can be
// tried in a plain browser.
import { pageStorage, readStored, writeStored } from "./storage";

export const localRosterKey = "orvel:roster";

export interface RosterEntry {
  name: string;
  pubkey: string;
  enrolled_at_ms: number;
  platform?: string;
}

export interface RosterView {
  known: boolean;
  selfPubkey: string | null;
  entries: RosterEntry[];
}

export const emptyRoster: Readonly<RosterView> = Object.freeze({ known: false, selfPubkey: null, entries: [] });

/** The stored roster view; absent, unreadable or unparsable gives the empty roster. */
export function readLocalRoster(storage: Storage | undefined = pageStorage()): RosterView {
  const text = readStored(localRosterKey, storage);
  if (text === undefined) return { ...emptyRoster, entries: [] };
  let stored: unknown;
  try {
    stored = JSON.parse(text);
  } catch {
    return { ...emptyRoster, entries: [] };
  }
  const record = typeof stored === "object" && stored !== null ? (stored as Record<string, unknown>) : {};
  return {
    known: record.known === true,
    selfPubkey: typeof record.selfPubkey === "string" ? record.selfPubkey : null,
    entries: Array.isArray(record.entries) ? (record.entries as RosterEntry[]) : [],
  };
}

/** Stores a roster view; nothing happens without local storage. */
export function writeLocalRoster(view: RosterView, storage: Storage | undefined = pageStorage()): void {
  writeStored(localRosterKey, JSON.stringify(view), storage);
}

/** Renames this device's entries (those with the roster's own key) and stores the roster again. */
export function recordSelfInLocalRoster(deviceName: string | undefined, storage: Storage | undefined = pageStorage()) {
  const view = readLocalRoster(storage);
  const entries = view.entries.map((entry) =>
    entry.pubkey === view.selfPubkey ? { ...entry, name: deviceName ?? "" } : entry,
  );
  writeLocalRoster({ ...view, entries }, storage);
}

/** Removes the entries of one key; answers whether the roster changed. */
export function forgetInLocalRoster(pubkey: string, storage: Storage | undefined = pageStorage()): boolean {
  const view = readLocalRoster(storage);
  const entries = view.entries.filter((entry) => entry.pubkey !== pubkey);
  writeLocalRoster({ ...view, entries }, storage);
  return entries.length !== view.entries.length;
}
