// The settings store: one cached record, a local copy written on every save,
// a file copy written 500 ms after the last save of a burst, and the secret
// fields in the system keychain. At start-up the newer copy wins.
import { SettingsFileWriter, storedCopy } from "./fileCopy";
import type { SettingsPorts } from "./ports";
import {
  legacyKeys,
  normalizeSettings,
  savedAtKey,
  secretFields,
  stampOf,
  type SecretField,
  type Settings,
} from "./record";
import { SecretKeeper } from "./secrets";

export const localSettingsKey = "orvel:settings";
export const settingsWriteDelayMs = 500;
export const unreadableFileMessage = "settings.json was unreadable — preserved as settings.json.bak";

export interface SettingsStore {
  loadSettings(): Promise<void>;
  getSettings(): Settings;
  saveSettings(patch: Partial<Settings>): void;
  readStoredSettings(): Settings;
  settingsFilePath(): Promise<string>;
  writeSettingsFile(record: Settings): Promise<void>;
  scheduleSettingsWrite(): void;
  flushSettings(): Promise<void>;
  installSettingsFlush(): void;
  /** Secret fields whose value lives only in memory because the keychain refused it. */
  unsavedSecretFields(): SecretField[];
}

function asRecord(value: unknown): Record<string, unknown> | undefined {
  return typeof value === "object" && value !== null && !Array.isArray(value)
    ? (value as Record<string, unknown>)
    : undefined;
}

function parseRecord(text: string | null | undefined): Record<string, unknown> | undefined {
  if (!text) return undefined;
  try {
    return asRecord(JSON.parse(text));
  } catch {
    return undefined;
  }
}

function holdsSecret(record: Record<string, unknown> | undefined): boolean {
  return record !== undefined && secretFields.some((field) => field in record);
}

export function createSettingsStore(ports: SettingsPorts): SettingsStore {
  const writer = new SettingsFileWriter(ports.files, ports.now);
  const secrets = new SecretKeeper(ports);
  let cache: Settings | undefined;
  let writeTimer: ReturnType<typeof setTimeout> | undefined;
  let flushInstalled = false;
  let localStamp = 0;

  function readLocal(): Record<string, unknown> | undefined {
    try {
      return parseRecord(ports.storage()?.getItem(localSettingsKey));
    } catch {
      return undefined;
    }
  }

  function writeLocal(record: Settings, savedAt: number): void {
    localStamp = savedAt;
    try {
      ports.storage()?.setItem(localSettingsKey, JSON.stringify(storedCopy(record, secrets.heldSecrets(), savedAt)));
    } catch {
      // A full or refused local storage leaves the file copy to serve.
    }
  }

  function readStoredSettings(): Settings {
    return normalizeSettings(readLocal() ?? {});
  }

  function getSettings(): Settings {
    return { ...(cache ?? readStoredSettings()) };
  }

  function writeSettingsFile(record: Settings): Promise<void> {
    return writer.write(record, () => secrets.heldSecrets());
  }

  function scheduleSettingsWrite(): void {
    if (writeTimer !== undefined) clearTimeout(writeTimer);
    writeTimer = setTimeout(() => {
      writeTimer = undefined;
      if (!cache) return;
      writeSettingsFile(cache).catch((error: unknown) => ports.console.error("settings file write failed:", error));
    }, settingsWriteDelayMs);
  }

  async function flushSettings(): Promise<void> {
    if (writeTimer === undefined) return;
    clearTimeout(writeTimer);
    writeTimer = undefined;
    if (cache) await writeSettingsFile(cache);
  }

  function installSettingsFlush(): void {
    if (flushInstalled) return;
    const reportFlush = (error: unknown) => ports.console.error("settings flush failed:", error);
    if (!ports.flushTriggers.onBeforeUnload(() => void flushSettings().catch(reportFlush))) return;
    flushInstalled = true;
    ports.flushTriggers.onCloseRequested(() => flushSettings().catch(reportFlush));
  }

  /** Reads the file copy; sets `reachable` once the file service answered. */
  async function readFileCopy(): Promise<{ record?: Record<string, unknown>; reachable: boolean }> {
    let reachable = false;
    try {
      const path = await writer.path();
      reachable = true;
      if (!(await ports.files.exists(path))) return { reachable };
      const text = await ports.files.readText(path);
      const record = parseRecord(text);
      if (!record) {
        await writer.preserveUnreadable(text);
        ports.console.warn(unreadableFileMessage);
      }
      return { record, reachable };
    } catch {
      return { reachable };
    }
  }

  async function loadSettings(): Promise<void> {
    const { record: fileRecord, reachable } = await readFileCopy();
    const localRecord = readLocal();
    const fileStamp = stampOf(fileRecord);
    const localStampFound = stampOf(localRecord);
    const localWins = localRecord !== undefined && (fileRecord === undefined || localStampFound > fileStamp);
    const winner = (localWins ? localRecord : fileRecord) ?? {};

    const loaded = normalizeSettings({ ...winner });
    await secrets.loadInto(winner, loaded);
    cache = loaded;

    // Without a file service (a plain browser page) there is nothing to seed.
    const copiesDiffer = fileRecord === undefined || localWins || holdsSecret(fileRecord) || holdsSecret(localRecord);
    if (reachable && copiesDiffer) {
      try {
        await writeSettingsFile(loaded);
      } catch (error) {
        ports.console.error("settings file seed failed:", error);
      }
    }
    writeLocal(loaded, Math.max(fileStamp, localStampFound));
    installSettingsFlush();
  }

  function saveSettings(patch: Partial<Settings>): void {
    const previous = getSettings();
    const next: Settings = { ...previous, ...patch };
    for (const key of legacyKeys) delete next[key];
    delete next[savedAtKey];
    cache = next;

    const changed = secretFields.filter((field) => field in patch && patch[field] !== previous[field]);
    const retried = secrets.unsavedFields().filter((field) => !changed.includes(field));
    for (const field of [...changed, ...retried]) {
      const value = next[field];
      void secrets.store(field, typeof value === "string" ? value : "").then((releasedHold) => {
        // The copies carried the secret only because the keychain had refused
        // it; now that it holds it, drop it from them.
        if (releasedHold && cache) {
          writeLocal(cache, localStamp);
          scheduleSettingsWrite();
        }
      });
    }

    writeLocal(next, ports.now());
    scheduleSettingsWrite();
  }

  return {
    loadSettings,
    getSettings,
    saveSettings,
    readStoredSettings,
    settingsFilePath: () => writer.path(),
    writeSettingsFile,
    scheduleSettingsWrite,
    flushSettings,
    installSettingsFlush,
    unsavedSecretFields: () => secrets.unsavedFields(),
  };
}
