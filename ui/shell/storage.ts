// The page's local storage, which may be missing (plain Node), refused
// (privacy settings) or full. Callers treat every such case as "no value".

/** The page's local storage, or undefined when there is none or it cannot be reached. */
export function pageStorage(): Storage | undefined {
  try {
    return typeof localStorage === "undefined" ? undefined : localStorage;
  } catch {
    return undefined;
  }
}

/** The text under a key; undefined when absent or unreadable. */
export function readStored(key: string, storage: Storage | undefined = pageStorage()): string | undefined {
  try {
    return storage?.getItem(key) ?? undefined;
  } catch {
    return undefined;
  }
}

/** Stores a text; answers whether the write succeeded. */
export function writeStored(key: string, value: string, storage: Storage | undefined = pageStorage()): boolean {
  if (!storage) return false;
  try {
    storage.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}
