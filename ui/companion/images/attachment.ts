// Image attachments. Model providers accept four image types only, so any
// other image is redrawn as a JPEG before it is stored or sent; an image that
// cannot be converted is dropped from the history with a notice instead of
// failing the turn.

export interface ImageAttachment {
  /** "data:" + media type + ";base64," + data. */
  dataUrl: string;
  mediaType: string;
}

export type ImageConverter = (dataUrl: string) => Promise<string>;

export const sendableImageTypes: readonly string[] = ["image/jpeg", "image/png", "image/gif", "image/webp"];

export function isSendableImage(mediaType: string): boolean {
  return sendableImageTypes.includes(mediaType);
}

/** The attachment as it can be sent; a converter failure is passed on. */
export async function ensureSendableImage(
  attachment: ImageAttachment,
  converter: ImageConverter,
): Promise<ImageAttachment> {
  if (isSendableImage(attachment.mediaType)) return attachment;
  return { dataUrl: await converter(attachment.dataUrl), mediaType: "image/jpeg" };
}

export interface NormalizedHistory<M> {
  messages: M[];
  /** True when at least one message carried an attachment that needed converting. */
  changed: boolean;
  /** The media types whose conversion failed, one entry per failed message. */
  dropped: string[];
}

/**
 * Converts every unsendable attachment of a history, all at once. A message
 * whose conversion fails keeps its text and loses its attachment; messages
 * that need nothing are returned as the same records.
 */
export async function normalizeHistoryAttachments<M extends { attachment?: ImageAttachment }>(
  messages: readonly M[],
  converter: ImageConverter,
): Promise<NormalizedHistory<M>> {
  const dropped: string[] = [];
  let changed = false;
  const converted = await Promise.all(
    messages.map(async (message): Promise<M> => {
      const attachment = message.attachment;
      if (attachment === undefined || isSendableImage(attachment.mediaType)) return message;
      changed = true;
      try {
        return { ...message, attachment: await ensureSendableImage(attachment, converter) };
      } catch {
        dropped.push(attachment.mediaType);
        const withoutImage = { ...message };
        delete withoutImage.attachment;
        return withoutImage;
      }
    }),
  );
  return { messages: converted, changed, dropped };
}

export function droppedImageNotice(mediaType: string): string {
  return `⚠ I removed an image attached earlier — ${mediaType} isn't a format I can send (jpeg, png, gif, or webp) and it couldn't be converted. I'm answering without it.`;
}
