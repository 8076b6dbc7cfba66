// Signals the user dismissed, kept in local storage week by week: a dismissal
// lasts until the week of its kind changes. On a Sunday a dismissed
// "no-weekly" belongs to the coming week, since that is the week it is about.
import { localDate, upcomingWeekStart, weekStart } from "../dates/dates";
import type { KeyValueStorage } from "../fileAccess/browserNoteStore";
import type { HealthSignal, SignalKind } from "./signals";
import { knownSignalKinds } from "./signals";

export const dismissedSignalsKey = "orvel-dismissed-signals";
/** The window event raised after every save, so that every view showing signals reloads. */
export const signalDismissalsEvent = "orvel:signal-dismissals";

export function currentWeekKey(now: Date = new Date()): string {
  return localDate(weekStart(now));
}

export function upcomingWeekKey(now: Date = new Date()): string {
  return localDate(upcomingWeekStart(now));
}

export function dismissalWeekKey(kind: SignalKind, now: Date = new Date()): string {
  return kind === "no-weekly" ? upcomingWeekKey(now) : currentWeekKey(now);
}

/** "<week>::<kind>", followed by "::<subject>" when the signal has one. */
export function signalDismissalKey(signal: Pick<HealthSignal, "kind" | "subject">, now: Date = new Date()): string {
  const base = `${dismissalWeekKey(signal.kind, now)}::${signal.kind}`;
  return signal.subject ? `${base}::${signal.subject}` : base;
}

const isKnownKind = (kind: string): kind is SignalKind => (knownSignalKinds as string[]).includes(kind);

/**
 * Brings keys stored by earlier versions into today's form: an idle-project
 * key that held the whole message holds the project name, and a key of a
 * weekly kind other than "no-weekly" stored under the coming week moves to the
 * current one.
 */
export function normalizeDismissalKey(key: string, now: Date = new Date()): string {
  const parts = key.split("::");
  const [week = "", kind = ""] = parts;
  if (parts.length < 2 || !isKnownKind(kind)) return key;
  let subject = parts.length >= 3 ? parts.slice(2).join("::") : undefined;
  if (kind === "idle-project" && subject !== undefined) {
    subject = /^(.*) hasn't been touched in \d+ days\.$/.exec(subject)?.[1] ?? subject;
  }
  const normalizedWeek = kind !== "no-weekly" && week === upcomingWeekKey(now) ? currentWeekKey(now) : week;
  return subject === undefined ? `${normalizedWeek}::${kind}` : `${normalizedWeek}::${kind}::${subject}`;
}

/** The stored dismissals; anything unreadable counts as none. */
export function loadDismissals(storage: KeyValueStorage, now: Date = new Date()): Set<string> {
  let stored: unknown;
  try {
    stored = JSON.parse(storage.getItem(dismissedSignalsKey) ?? "[]");
  } catch {
    return new Set();
  }
  if (!Array.isArray(stored)) return new Set();
  return new Set(
    stored.filter((key): key is string => typeof key === "string").map((key) => normalizeDismissalKey(key, now)),
  );
}

function isOfThisWeek(key: string, now: Date): boolean {
  const [week, kind = ""] = key.split("::");
  return isKnownKind(kind) && week === dismissalWeekKey(kind, now);
}

/**
 * Stores the keys of this week (older weeks are pruned) and announces the
 * change. A failed write is ignored: the dismissal then lasts until the next
 * reload.
 */
export function saveDismissals(
  storage: KeyValueStorage,
  keys: Iterable<string>,
  now: Date = new Date(),
  announce: () => void = () => {},
): void {
  const kept = [...keys].filter((key) => isOfThisWeek(key, now));
  try {
    storage.setItem(dismissedSignalsKey, JSON.stringify(kept));
  } catch {
    // Storage may be full or switched off.
  }
  announce();
}

/** Adds the signal's key to the stored dismissals and answers the new set. */
export function dismissSignal(
  storage: KeyValueStorage,
  signal: HealthSignal,
  now: Date = new Date(),
  announce?: () => void,
): Set<string> {
  const keys = loadDismissals(storage, now);
  keys.add(signalDismissalKey(signal, now));
  saveDismissals(storage, keys, now, announce);
  return keys;
}

export function isSignalDismissed(keys: ReadonlySet<string>, signal: HealthSignal, now: Date = new Date()): boolean {
  return keys.has(signalDismissalKey(signal, now));
}

/** The part of a window that the dismissal watcher listens on. */
export interface DismissalEventSource {
  addEventListener(type: string, listener: (event: Event) => void): void;
  removeEventListener(type: string, listener: (event: Event) => void): void;
}

/**
 * Calls `onChange` whenever the dismissals change, in this page (the window
 * event) or another one (a storage change of the key, or of every key when
 * storage was cleared). Answers the call that stops watching.
 */
export function watchSignalDismissals(target: DismissalEventSource, onChange: () => void): () => void {
  const onStorage = (event: Event) => {
    const key = (event as StorageEvent).key;
    if (key === dismissedSignalsKey || key === null) onChange();
  };
  const onDismissals = () => onChange();
  target.addEventListener(signalDismissalsEvent, onDismissals);
  target.addEventListener("storage", onStorage);
  return () => {
    target.removeEventListener(signalDismissalsEvent, onDismissals);
    target.removeEventListener("storage", onStorage);
  };
}
