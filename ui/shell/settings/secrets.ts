// Moves the secret fields between the settings record and the system
// keychain. A secret leaves a stored copy only once the keychain holds it: a
// refused write keeps it where it was (held) and is logged, so no key is lost
// because the keychain could not be reached.
import type { SettingsPorts } from "./ports";
import { secretFields, type SecretField, type Settings } from "./record";

export type HeldSecrets = Partial<Record<SecretField, string>>;

export class SecretKeeper {
  /** Secrets that stay in the stored copies because the keychain refused them. */
  private readonly held: HeldSecrets = {};
  /** Fields changed in memory whose keychain write failed; retried with the next save. */
  private readonly unsaved = new Set<SecretField>();
  /** Keychain writes run one at a time, so the last value written is the last one asked for. */
  private chain: Promise<unknown> = Promise.resolve();

  constructor(private readonly ports: Pick<SettingsPorts, "keychain" | "console" | "appLog">) {}

  /** The held secrets, which the stored copies keep carrying. */
  heldSecrets(): HeldSecrets {
    return { ...this.held };
  }

  /** Secret fields whose current value is not in the keychain (kept in memory only). */
  unsavedFields(): SecretField[] {
    return [...this.unsaved];
  }

  /**
   * At load: moves each secret that the winning copy still carries into the
   * keychain, then takes every secret field of the record from the keychain.
   */
  async loadInto(winner: Record<string, unknown>, cache: Settings): Promise<void> {
    for (const field of secretFields) {
      const stored = winner[field];
      if (typeof stored === "string" && stored !== "") {
        if (!(await this.write(field, stored))) this.held[field] = stored;
        cache[field] = stored;
        continue;
      }
      let item: string | null = null;
      try {
        item = await this.ports.keychain.get(field);
      } catch (error) {
        this.report(`settings keychain read failed for ${field}:`, error);
      }
      if (typeof item === "string" && item !== "") cache[field] = item;
      else if (field === "deviceToken") delete cache.deviceToken;
      else cache[field] = "";
    }
  }

  /**
   * Stores a changed secret (an empty value removes the item). Answers
   * whether a held copy of the field was released, so the copies can be
   * rewritten without it.
   */
  async store(field: SecretField, value: string): Promise<boolean> {
    const hadHold = field in this.held;
    const ok = await this.write(field, value);
    if (ok) {
      this.unsaved.delete(field);
    } else {
      this.unsaved.add(field);
    }
    return ok && hadHold;
  }

  /** Writes one field through the queue; answers whether the keychain took it. */
  private write(field: SecretField, value: string): Promise<boolean> {
    const run = async () => {
      try {
        if (value === "") await this.ports.keychain.delete(field);
        else await this.ports.keychain.set(field, value);
        delete this.held[field];
        return true;
      } catch (error) {
        this.report(`settings keychain write failed for ${field}:`, error);
        return false;
      }
    };
    const result = this.chain.then(run);
    this.chain = result;
    return result;
  }

  private report(prefix: string, error: unknown): void {
    this.ports.console.error(prefix, error);
    this.ports.appLog("error", `${prefix} ${String(error)}`);
  }
}
