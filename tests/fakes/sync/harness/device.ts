// A simulated device for the program tests of sync: its own notebook folder,
// its own application data folder and its own keyring (a private D-Bus
// session with gnome-keyring, one per device), driven through the headless
// runner pelmora-invoke exactly as the page drives the native commands.
import { spawn, type ChildProcessWithoutNullStreams } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync, renameSync, lstatSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { createInterface, type Interface } from "node:readline";

export interface Invoked {
  ok: boolean;
  /** The command's JSON answer when it succeeded. */
  value?: unknown;
  /** The failure sentence otherwise. */
  error?: string;
}

export interface SyncReport {
  pushed: number;
  pulled: number;
  deleted: number;
  conflicts: number;
  errors: string[];
}

export interface DeviceOptions {
  name: string;
  token: string;
  apiBase: string;
  /** The folder under which the device keeps its notebook. */
  folder: string;
  /** Extra environment for the native side (test switches). */
  env?: Record<string, string>;
}

const sourceDir = process.env.PELMORA_SOURCE_DIR ?? join(import.meta.dirname, "../../../..");
const buildDir = process.env.PELMORA_BUILD_DIR ?? join(sourceDir, "build");

export class Device {
  readonly notebook: string;
  private agent: ChildProcessWithoutNullStreams | undefined;
  private lines: Interface | undefined;
  private pending: ((line: string) => void)[] = [];
  private queue: Promise<unknown> = Promise.resolve();

  constructor(readonly options: DeviceOptions) {
    this.notebook = join(options.folder, "notebook");
    mkdirSync(this.notebook, { recursive: true });
  }

  get name(): string {
    return this.options.name;
  }

  /** Starts the device's keyring session and waits until it takes commands. */
  async start(): Promise<void> {
    const agent = spawn(
      "bash",
      [join(sourceDir, "tests/native/with_keyring.sh"), "bash", join(import.meta.dirname, "agent.sh")],
      { env: { ...process.env, ...this.options.env, PELMORA_INVOKE: join(buildDir, "pelmora-invoke") } },
    );
    agent.stderr.on("data", (chunk: Buffer) => process.stderr.write(`[${this.name}] ${chunk.toString()}`));
    this.agent = agent;
    this.lines = createInterface({ input: agent.stdout });
    this.lines.on("line", (line) => this.pending.shift()?.(line));
    const ready = await this.nextLine();
    if (ready !== "ready") throw new Error(`device ${this.name} did not start: ${ready}`);
  }

  async stop(): Promise<void> {
    const agent = this.agent;
    if (!agent) return;
    this.agent = undefined;
    agent.stdin.end();
    await new Promise<void>((resolve) => agent.once("exit", () => resolve()));
  }

  /** The `args` record of the sync commands for this device. */
  args(overrides: Record<string, unknown> = {}): Record<string, unknown> {
    return {
      apiBase: this.options.apiBase,
      deviceToken: this.options.token,
      orvelHome: this.notebook,
      deviceName: this.name,
      starterHashes: [],
      ...overrides,
    };
  }

  /** Runs one native command; commands of one device run one after another. */
  invoke(name: string, args: Record<string, unknown> = {}): Promise<Invoked> {
    const run = this.queue.then(async () => {
      if (!this.agent) throw new Error(`device ${this.name} is not started`);
      const answer = this.nextLine();
      this.agent.stdin.write(`${name}\n${JSON.stringify(args)}\n`);
      const [status, out, err] = (await answer).split(" ");
      const text = (b64: string | undefined) => Buffer.from(b64 ?? "", "base64").toString("utf8");
      if (status === "0") return { ok: true, value: JSON.parse(text(out)) as unknown };
      // The runner writes events as JSON lines before the failure sentence.
      const lines = text(err).trim().split("\n");
      return { ok: false, error: lines[lines.length - 1] ?? "" };
    });
    this.queue = run.catch(() => undefined);
    return run;
  }

  /** Runs a command that must succeed and answers its value. */
  async must(name: string, args: Record<string, unknown> = {}): Promise<unknown> {
    const result = await this.invoke(name, args);
    if (!result.ok) throw new Error(`${this.name}: ${name} failed: ${result.error}`);
    return result.value;
  }

  sync(): Promise<Invoked> {
    return this.invoke("sync_now", { args: this.args() });
  }

  async mustSync(): Promise<SyncReport> {
    return (await this.must("sync_now", { args: this.args() })) as SyncReport;
  }

  write(path: string, content: string): void {
    const target = join(this.notebook, path);
    mkdirSync(dirname(target), { recursive: true });
    writeFileSync(target, content);
  }

  read(path: string): string | undefined {
    try {
      return readFileSync(join(this.notebook, path), "utf8");
    } catch {
      return undefined;
    }
  }

  remove(path: string): void {
    rmSync(join(this.notebook, path));
  }

  rename(from: string, to: string): void {
    const target = join(this.notebook, to);
    mkdirSync(dirname(target), { recursive: true });
    renameSync(join(this.notebook, from), target);
  }

  /** Every regular file of the notebook by relative path, with its bytes. */
  files(): Map<string, Buffer> {
    const out = new Map<string, Buffer>();
    const walk = (folder: string) => {
      for (const name of readdirSync(folder).sort()) {
        const path = join(folder, name);
        const info = lstatSync(path);
        if (info.isDirectory()) walk(path);
        else if (info.isFile()) out.set(relative(this.notebook, path), readFileSync(path));
      }
    };
    walk(this.notebook);
    return out;
  }

  exists(path: string): boolean {
    try {
      statSync(join(this.notebook, path));
      return true;
    } catch {
      return false;
    }
  }

  private nextLine(): Promise<string> {
    return new Promise((resolve) => this.pending.push(resolve));
  }
}

/** Whether two devices hold the same files with the same bytes; a description of the first difference otherwise. */
export function sameNotebooks(a: Device, b: Device): string | undefined {
  const left = a.files();
  const right = b.files();
  for (const [path, bytes] of left) {
    const other = right.get(path);
    if (!other) return `${path} is on ${a.name} only`;
    if (!bytes.equals(other)) return `${path} differs between ${a.name} and ${b.name}`;
  }
  for (const path of right.keys()) if (!left.has(path)) return `${path} is on ${b.name} only`;
  return undefined;
}
