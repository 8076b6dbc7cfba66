// The file pickers of the notebook, over the host's open dialog. Like the host
// file access, this file is only used inside the application window.
import { hostDialog } from "../../shell/hostServices";
import { hostFileAccess } from "../fileAccess/hostFileAccess";
import type { ImageData } from "./images";
import { imageExtensions, readImageAsDataUrl } from "./images";

function singlePath(picked: string | string[] | null): string | undefined {
  const path = Array.isArray(picked) ? picked[0] : picked;
  return path || undefined;
}

/** The folder the user picks for the notebook, or undefined when they cancel. */
export async function pickNotebookFolder(): Promise<string | undefined> {
  return singlePath(await hostDialog.open({ title: "Select your notebook folder", directory: true, multiple: false }));
}

/** The image the user picks as an avatar, read as a data URL; undefined when they cancel. */
export async function pickAvatarImage(): Promise<ImageData | undefined> {
  const path = singlePath(
    await hostDialog.open({
      title: "Choose an avatar image",
      directory: false,
      multiple: false,
      filters: [{ name: "Image", extensions: imageExtensions }],
    }),
  );
  return path === undefined ? undefined : readImageAsDataUrl(hostFileAccess(), path);
}
