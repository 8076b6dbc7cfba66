// In-memory ports for the settings store: a file system with an operation
// log and chosen failures, a keychain that can be made unreachable, and
// recorded console lines and flush triggers.
import type { SettingsPorts } from "../settings/ports";
import type { SecretField } from "../settings/record";
import { MemoryStorage } from "./memoryStorage";

export type FileOp = { op: "write" | "rename" | "mkdir"; path: string; to?: string };

export class MemoryFiles {
  readonly files = new Map<string, string>();
  readonly ops: FileOp[] = [];
  /** Set to make the file service absent, as outside the application window. */
  unavailable = false;
  /** Paths whose reads fail. */
  readonly unreadable = new Set<string>();
  /** Operations that fail once each, by name. */
  readonly failOnce = new Set<"write" | "rename">();
  /** When set, writes wait for this promise before they land. */
  writeGate: Promise<void> | undefined;

  private guard(): void {
    if (this.unavailable) throw "The native host is not available outside the application window.";
  }

  async appDataDir(): Promise<string> {
    this.guard();
    return "/data/pelmora";
  }

  async join(...parts: string[]): Promise<string> {
    this.guard();
    return parts.join("/");
  }

  async exists(path: string): Promise<boolean> {
    this.guard();
    return this.files.has(path);
  }

  async readText(path: string): Promise<string> {
    this.guard();
    if (this.unreadable.has(path)) throw `failed to read ${path}`;
    const text = this.files.get(path);
    if (text === undefined) throw `no file at ${path}`;
    return text;
  }

  async writeText(path: string, contents: string): Promise<void> {
    this.guard();
    if (this.writeGate) await this.writeGate;
    if (this.failOnce.delete("write")) throw "disk full";
    this.ops.push({ op: "write", path });
    this.files.set(path, contents);
  }

  async mkdir(path: string): Promise<void> {
    this.guard();
    this.ops.push({ op: "mkdir", path });
  }

  async rename(from: string, to: string): Promise<void> {
    this.guard();
    if (this.failOnce.delete("rename")) throw "rename refused";
    const text = this.files.get(from);
    if (text === undefined) throw `no file at ${from}`;
    this.ops.push({ op: "rename", path: from, to });
    this.files.delete(from);
    this.files.set(to, text);
  }

  /** The parsed JSON of a file. */
  json(path: string): Record<string, unknown> {
    return JSON.parse(this.files.get(path) ?? "null") as Record<string, unknown>;
  }

  writesTo(path: string): number {
    return this.ops.filter((op) => op.op === "write" && op.path === path).length;
  }
}

export class MemoryKeychain {
  readonly items = new Map<SecretField, string>();
  unreachable = false;
  /** Milliseconds that successive writes take before they land, one entry per write. */
  readonly writeLatencies: number[] = [];

  async get(field: SecretField): Promise<string | null> {
    if (this.unreachable) throw "the keychain is locked";
    return this.items.get(field) ?? null;
  }

  async set(field: SecretField, value: string): Promise<void> {
    if (this.unreachable) throw "the keychain is locked";
    const latency = this.writeLatencies.shift();
    if (latency) await new Promise((resolve) => setTimeout(resolve, latency));
    this.items.set(field, value);
  }

  async delete(field: SecretField): Promise<void> {
    if (this.unreachable) throw "the keychain is locked";
    this.items.delete(field);
  }
}

export interface MemorySettingsWorld {
  ports: SettingsPorts;
  files: MemoryFiles;
  keychain: MemoryKeychain;
  storage: MemoryStorage;
  consoleLines: string[];
  appLogLines: string[];
  /** Runs the page's "beforeunload" handlers. */
  unload(): void;
  /** Runs the close-request handlers and waits for them. */
  requestClose(): Promise<void>;
  clock: { now: number };
}

export const settingsPath = "/data/pelmora/settings.json";

export function memorySettingsWorld(): MemorySettingsWorld {
  const files = new MemoryFiles();
  const keychain = new MemoryKeychain();
  const storage = new MemoryStorage();
  const consoleLines: string[] = [];
  const appLogLines: string[] = [];
  const unloadHandlers: (() => void)[] = [];
  const closeHandlers: (() => Promise<void>)[] = [];
  const clock = { now: 1_000 };
  const line = (...parts: unknown[]) => consoleLines.push(parts.map(String).join(" "));
  const ports: SettingsPorts = {
    files,
    keychain,
    storage: () => storage,
    now: () => clock.now,
    console: { warn: line, error: line },
    appLog: (level, message) => appLogLines.push(`[${level}] ${message}`),
    flushTriggers: {
      onBeforeUnload(handler) {
        unloadHandlers.push(handler);
        return true;
      },
      onCloseRequested(handler) {
        closeHandlers.push(handler);
      },
    },
  };
  return {
    ports,
    files,
    keychain,
    storage,
    consoleLines,
    appLogLines,
    clock,
    unload: () => unloadHandlers.forEach((handler) => handler()),
    requestClose: async () => {
      for (const handler of closeHandlers) await handler();
    },
  };
}
