// The path rules of the companion's note reads. Every refusal is a sentence
// for the model, which sees it as the tool's answer and may try again.
import { ignoredFiles, ignoredFolders } from "../folder/listing";

export type NotePathCheck =
  { ok: true; clean: string; basename: string; exact: boolean } | { ok: false; message: string };

const refuse = (message: string): NotePathCheck => ({ ok: false, message });

/** Checks a path given to a note read; `exact` is false for a bare note name. */
export function validateNotePath(path: string | undefined | null): NotePathCheck {
  const n = (path ?? "").trim();
  if (n === "") return refuse("no path was given — pass a notebook-relative path like Profile/about.md.");
  if (n.includes("\\"))
    return refuse(`"${n}" isn't a notebook path — use forward slashes, relative to the notebook root.`);
  if (/^[/~]/.test(n) || /^[A-Za-z]:/.test(n)) {
    return refuse(`"${n}" is an absolute path — read_note only reads notebook-relative paths like Profile/about.md.`);
  }
  const segments = n
    .replace(/^\.\//, "")
    .split("/")
    .filter((segment) => segment !== "");
  if (segments.length === 0) return refuse(`"${n}" doesn't name a note.`);
  if (segments.some((segment) => segment === "." || segment === "..")) {
    return refuse(`"${n}" walks outside the notebook — pass a plain relative path with no "..".`);
  }
  if (segments.slice(0, -1).some((segment) => ignoredFolders.includes(segment))) {
    return refuse(`"${n}" is in a folder that isn't part of the notebook.`);
  }
  let last = segments[segments.length - 1] ?? "";
  if (!last.endsWith(".md")) {
    if (/\.[^./]+$/.test(last)) return refuse(`"${n}" isn't a markdown note — read_note only reads .md files.`);
    last = `${last}.md`;
    segments[segments.length - 1] = last;
  }
  if (ignoredFiles.includes(last)) return refuse(`"${last}" isn't a readable notebook note.`);
  return { ok: true, clean: segments.join("/"), basename: last, exact: segments.length > 1 };
}
