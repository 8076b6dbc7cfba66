// Reading the command line of the notebook tool.
import { isAbsolute, resolve } from "node:path";

export interface CliOptions {
  command: string;
  roots: string[];
  now: Date;
  text?: string;
  file?: string;
  id?: string;
  due?: string;
  path?: string;
  json?: string;
  message?: string;
  focus?: string;
  query?: string;
  events?: string;
  sources?: string;
  goal?: string;
  write: boolean;
}

const valueOptions = [
  "root",
  "now",
  "text",
  "file",
  "id",
  "due",
  "path",
  "json",
  "message",
  "focus",
  "query",
  "events",
  "sources",
  "goal",
] as const;
type ValueOption = (typeof valueOptions)[number];

/** A local time such as 2026-03-04T10:00, read in the zone of TZ. */
export function parseNow(value: string): Date {
  const date = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}(:\d{2})?$/.test(value) ? new Date(value) : new Date(Number.NaN);
  if (Number.isNaN(date.getTime()))
    throw new Error(`--now takes a local time such as 2026-03-04T10:00, not "${value}".`);
  return date;
}

/**
 * The options of one run. Folder and file arguments that name places on disk
 * (--root, --json, --events, --sources) are resolved against the folder the user ran npm from.
 */
export function parseArgs(argv: readonly string[], baseDir: string, clock: () => Date): CliOptions {
  const [command, ...rest] = argv;
  if (!command || command.startsWith("--")) throw new Error("Name a command first, such as: nb tasks --root DIR.");
  const options: CliOptions = { command, roots: [], now: clock(), write: false };
  const onDisk = (value: string) => (isAbsolute(value) ? value : resolve(baseDir, value));
  for (let index = 0; index < rest.length; index++) {
    const arg = rest[index] ?? "";
    if (arg === "--write") {
      options.write = true;
      continue;
    }
    const name = arg.replace(/^--/, "") as ValueOption;
    if (!arg.startsWith("--") || !valueOptions.includes(name)) throw new Error(`Unknown option ${arg}.`);
    const value = rest[++index];
    if (value === undefined) throw new Error(`${arg} needs a value.`);
    if (name === "root") options.roots.push(onDisk(value));
    else if (name === "now") options.now = parseNow(value);
    else if (name === "json" || name === "events" || name === "sources") options[name] = onDisk(value);
    else options[name] = value;
  }
  return options;
}
