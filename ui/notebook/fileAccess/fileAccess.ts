// The one door through which the notebook model reaches files. The model never
// names a concrete file system: the app passes the host bridge, a plain browser
// page passes the local-storage note store, and tests and the CLI pass Node's.

/** One entry of a folder listing. */
export interface NotebookDirEntry {
  name: string;
  isDirectory: boolean;
}

/** The raw operations a file system offers; paths are absolute and use "/". */
export interface FileBackend {
  /** Reads a whole file as UTF-8 text; rejects when it is missing or unreadable. */
  readTextFile(path: string): Promise<string>;
  /** Writes a whole file, creating or replacing it. */
  writeTextFile(path: string, contents: string): Promise<void>;
  /** Creates a folder with its missing parents. */
  mkdir(path: string): Promise<void>;
  exists(path: string): Promise<boolean>;
  readDir(path: string): Promise<NotebookDirEntry[]>;
  rename(from: string, to: string): Promise<void>;
  /** The file's bytes in standard, padded Base64. */
  readFileBase64(path: string): Promise<string>;
}

/** Read and write of one file while no other write to that path can run. */
export interface FileEditIo {
  read(): Promise<string>;
  write(contents: string): Promise<void>;
}

/**
 * The file access every notebook function takes. Writes to one path run one
 * after the other, and `editFile` holds that path for a whole read, change and
 * write, so two edits of one note never lose each other.
 */
export interface NotebookFs extends FileBackend {
  editFile<T>(path: string, edit: (io: FileEditIo) => Promise<T>): Promise<T>;
}

/** The sentence inside a rejection, whatever shape the rejection took. */
export function failureText(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  if (typeof reason === "string") return reason;
  return String(reason);
}

/** Turns any rejection into an Error that carries the sentence. */
export function asError(reason: unknown): Error {
  return reason instanceof Error ? reason : new Error(failureText(reason));
}
