// Path helpers of the notebook: every path is text with "/" as separator and
// every root an absolute folder path.

/** The path without trailing "/". */
export function trimTrailingSlash(path: string): string {
  return path.replace(/\/+$/, "");
}

/** root + "/" + relative path, with the root's trailing "/" removed. */
export function joinPath(root: string, relativePath: string): string {
  return `${trimTrailingSlash(root)}/${relativePath}`;
}

/** The last "/"-separated segment. */
export function fileNameOf(path: string): string {
  const slash = path.lastIndexOf("/");
  return slash < 0 ? path : path.slice(slash + 1);
}

/** The folder part of a path, empty when it has none. */
export function parentOf(path: string): string {
  const slash = path.lastIndexOf("/");
  return slash < 0 ? "" : path.slice(0, slash);
}

/** The path relative to root, or undefined when it does not lie below the root. */
export function relativeTo(root: string, path: string): string | undefined {
  const prefix = `${trimTrailingSlash(root)}/`;
  return path.startsWith(prefix) ? path.slice(prefix.length) : undefined;
}

/** Empty roots dropped, the trailing "/" of each removed. */
export function usableRoots(roots: readonly string[] | string): string[] {
  const list = typeof roots === "string" ? [roots] : roots;
  return list.filter((root) => root.trim() !== "").map(trimTrailingSlash);
}

/**
 * Whether a relative path stays inside the folder it is joined to: not empty,
 * not absolute (no leading "/", "~" or drive letter), no backslash, and no
 * segment "." or "..".
 */
export function isSafeRelativePath(relativePath: string): boolean {
  if (relativePath === "") return false;
  if (/^[/~]/.test(relativePath) || /^[A-Za-z]:/.test(relativePath)) return false;
  if (relativePath.includes("\\")) return false;
  return relativePath.split("/").every((segment) => segment !== "." && segment !== "..");
}

export function unsafePathMessage(relativePath: string): string {
  return `"${relativePath}" is not a path inside the notebook — use a relative path such as Journal/note.md, without "..".`;
}

/** Throws the refusal sentence unless the relative path is safe. */
export function assertSafeRelativePath(relativePath: string): void {
  if (!isSafeRelativePath(relativePath)) throw new Error(unsafePathMessage(relativePath));
}
