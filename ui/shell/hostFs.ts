// Typed wrappers of the host's file-system, path and dialog services. The
// host checks every path against the permission table, so a refusal comes
// back as the rejection sentence ("forbidden path: …").
import { invoke } from "./hostBridge";

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

export type BaseDirectory = "home" | "appData" | "appLog" | "document";

const fs = (cmd: string) => `service:fs|${cmd}`;

export const hostFs = {
  readTextFile: (path: string) => invoke<string>(fs("read_text_file"), { path }),
  writeTextFile: (path: string, contents: string) => invoke<null>(fs("write_text_file"), { path, contents }),
  mkdir: (path: string, recursive = true) => invoke<null>(fs("mkdir"), { path, recursive }),
  exists: (path: string) => invoke<boolean>(fs("exists"), { path }),
  readDir: (path: string) => invoke<DirEntry[]>(fs("read_dir"), { path }),
  rename: (from: string, to: string) => invoke<null>(fs("rename"), { from, to }),
  copyFile: (from: string, to: string) => invoke<null>(fs("copy_file"), { from, to }),
  remove: (path: string, recursive = false) => invoke<null>(fs("remove"), { path, recursive }),
  /** The file's bytes, Base64-encoded by the host. */
  readFileBase64: (path: string) => invoke<string>(fs("read_file"), { path }),
};

export const hostPath = {
  resolveDirectory: (directory: BaseDirectory) => invoke<string>("service:path|resolve_directory", { directory }),
  join: (...paths: string[]) => invoke<string>("service:path|join", { paths }),
};
