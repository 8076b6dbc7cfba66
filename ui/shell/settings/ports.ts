// What the settings store needs from its surroundings. The page supplies the
// host's services (defaultPorts.ts); tests supply in-memory stand-ins.
import type { SecretField } from "./record";

/** The file steps of the settings file, through the host's file-system and path services. */
export interface SettingsFiles {
  appDataDir(): Promise<string>;
  join(...parts: string[]): Promise<string>;
  exists(path: string): Promise<boolean>;
  readText(path: string): Promise<string>;
  writeText(path: string, contents: string): Promise<void>;
  /** Creates a folder with its parents. */
  mkdir(path: string): Promise<void>;
  /** Moves a file over another, replacing it. */
  rename(from: string, to: string): Promise<void>;
}

/** One keychain item per secret field. */
export interface SecretStore {
  get(field: SecretField): Promise<string | null>;
  set(field: SecretField, value: string): Promise<void>;
  delete(field: SecretField): Promise<void>;
}

/** The page events after which a pending settings write must not wait. */
export interface FlushTriggers {
  /** Runs the handler on the page's "beforeunload"; false when there is no page window. */
  onBeforeUnload(handler: () => void): boolean;
  /** Runs the handler when the main window reports a close request. */
  onCloseRequested(handler: () => Promise<void>): void;
}

export interface SettingsPorts {
  files: SettingsFiles;
  keychain: SecretStore;
  storage(): Storage | undefined;
  now(): number;
  console: Pick<Console, "warn" | "error">;
  appLog(level: "info" | "error", message: string): void;
  flushTriggers: FlushTriggers;
}
