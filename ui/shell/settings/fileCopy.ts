// The file copy of the settings, "settings.json" in the application data
// folder. Writes go to "settings.json.tmp" and are renamed over the file;
// they run one at a time in the order asked for, so two overlapping writes
// never rename each other's half-written temporary file and the latest
// record is the one left on disk.
import type { SettingsFiles } from "./ports";
import { savedAtKey, secretFields, type SecretField } from "./record";
import type { HeldSecrets } from "./secrets";

export const settingsFileName = "settings.json";
export const settingsTempName = "settings.json.tmp";
export const settingsBackupName = "settings.json.bak";

/** The stored form of a record: no secret fields except held ones, stamped last. */
export function storedCopy(
  record: Record<string, unknown>,
  held: HeldSecrets,
  savedAt: number,
): Record<string, unknown> {
  const copy: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(record)) {
    if (key === savedAtKey) continue;
    if ((secretFields as readonly string[]).includes(key)) {
      const heldValue = held[key as SecretField];
      if (heldValue !== undefined) copy[key] = heldValue;
      continue;
    }
    copy[key] = value;
  }
  for (const [key, value] of Object.entries(held)) if (!(key in copy)) copy[key] = value;
  copy[savedAtKey] = savedAt;
  return copy;
}

export class SettingsFileWriter {
  private queue: Promise<unknown> = Promise.resolve();

  constructor(
    private readonly files: SettingsFiles,
    private readonly now: () => number,
  ) {}

  /** The path of "settings.json". */
  async path(): Promise<string> {
    return this.files.join(await this.files.appDataDir(), settingsFileName);
  }

  /**
   * Writes a record after every write asked for before it; fails when its own
   * write or rename fails. The stamp is the time of the write itself.
   */
  write(record: Record<string, unknown>, held: () => HeldSecrets): Promise<void> {
    const run = () => this.writeNow(record, held());
    const result = this.queue.then(run);
    this.queue = result.catch(() => {});
    return result;
  }

  /** Keeps the text of an unreadable file as "settings.json.bak"; a failure is ignored. */
  async preserveUnreadable(text: string): Promise<void> {
    try {
      const dir = await this.files.appDataDir();
      await this.files.writeText(await this.files.join(dir, settingsBackupName), text);
    } catch {
      // The original stays unreadable either way; losing the backup is not worse.
    }
  }

  private async writeNow(record: Record<string, unknown>, held: HeldSecrets): Promise<void> {
    const dir = await this.files.appDataDir();
    try {
      await this.files.mkdir(dir);
    } catch {
      // A folder that cannot be made shows up as the failure of the write below.
    }
    const target = await this.files.join(dir, settingsFileName);
    const temp = await this.files.join(dir, settingsTempName);
    const text = JSON.stringify(storedCopy(record, held, this.now()), null, 2);
    await this.files.writeText(temp, text);
    await this.files.rename(temp, target);
  }
}
