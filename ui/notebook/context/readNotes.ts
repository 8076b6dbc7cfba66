// Reading many notes at once. Every loader reads the whole notebook; reading a
// few notes at a time keeps the host's file service busy without flooding it,
// and the answers keep the listing's order whatever order the reads end in.
import type { NotebookFs } from "../fileAccess/fileAccess";
import type { NoteFile } from "../folder/listing";

export interface ReadNote extends NoteFile {
  content: string;
}

const readsAtOnce = 16;

/** The readable notes of the list with their texts, in list order; unreadable notes are left out. */
export async function readNoteTexts(fs: NotebookFs, files: readonly NoteFile[]): Promise<ReadNote[]> {
  const texts: (string | undefined)[] = new Array(files.length);
  let next = 0;
  const worker = async () => {
    while (next < files.length) {
      const index = next++;
      const file = files[index];
      if (!file) continue;
      try {
        texts[index] = await fs.readTextFile(file.path);
      } catch {
        texts[index] = undefined;
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(readsAtOnce, files.length) }, worker));
  const notes: ReadNote[] = [];
  files.forEach((file, index) => {
    const content = texts[index];
    if (content !== undefined) notes.push({ ...file, content });
  });
  return notes;
}
