// Images read from disk as data URLs, for avatars and pictures dropped on the chat.
import type { NotebookFs } from "../fileAccess/fileAccess";

export const imageExtensions = ["png", "jpg", "jpeg", "webp", "gif"];
const droppedImageExtensions = [...imageExtensions, "heic", "heif"];

export interface ImageData {
  dataUrl: string;
  mediaType: string;
}

function extensionOf(path: string): string {
  const name = path.slice(path.lastIndexOf("/") + 1);
  const dot = name.lastIndexOf(".");
  return dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
}

/** Reads a file's bytes and answers them as a Base64 data URL with the media type of its extension. */
export async function readImageAsDataUrl(fs: NotebookFs, path: string): Promise<ImageData> {
  const extension = extensionOf(path);
  const mediaType = extension === "jpg" ? "image/jpeg" : `image/${extension}`;
  const base64 = await fs.readFileBase64(path);
  return { dataUrl: `data:${mediaType};base64,${base64}`, mediaType };
}

/** A dropped file read as an image, or undefined for other files and any read failure. */
export async function loadDroppedImage(fs: NotebookFs, path: string): Promise<ImageData | undefined> {
  if (!droppedImageExtensions.includes(extensionOf(path))) return undefined;
  try {
    return await readImageAsDataUrl(fs, path);
  } catch {
    return undefined;
  }
}
