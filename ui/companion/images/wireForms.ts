// The two forms in which a message with a sendable image travels. A message
// without one, or with one that is not sendable, travels as its plain text.
import { isSendableImage, type ImageAttachment } from "./attachment";

export type MessagesContentPart =
  { type: "image"; source: { type: "base64"; media_type: string; data: string } } | { type: "text"; text: string };

export type ChatCompletionsContentPart =
  { type: "image_url"; image_url: { url: string } } | { type: "text"; text: string };

function sendable(attachment: ImageAttachment | undefined): attachment is ImageAttachment {
  return attachment !== undefined && isSendableImage(attachment.mediaType);
}

/** The base64 data of a data URL: everything after its first comma. */
function base64Data(dataUrl: string): string {
  const comma = dataUrl.indexOf(",");
  return comma < 0 ? "" : dataUrl.slice(comma + 1);
}

export function messagesContent(text: string, attachment?: ImageAttachment): string | MessagesContentPart[] {
  if (!sendable(attachment)) return text;
  const parts: MessagesContentPart[] = [
    {
      type: "image",
      source: { type: "base64", media_type: attachment.mediaType, data: base64Data(attachment.dataUrl) },
    },
  ];
  if (text !== "") parts.push({ type: "text", text });
  return parts;
}

export function chatCompletionsContent(
  text: string,
  attachment?: ImageAttachment,
): string | ChatCompletionsContentPart[] {
  if (!sendable(attachment)) return text;
  const parts: ChatCompletionsContentPart[] = [{ type: "image_url", image_url: { url: attachment.dataUrl } }];
  if (text !== "") parts.push({ type: "text", text });
  return parts;
}
