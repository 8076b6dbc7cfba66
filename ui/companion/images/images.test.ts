import { describe, expect, it } from "vitest";
import {
  droppedImageNotice,
  ensureSendableImage,
  normalizeHistoryAttachments,
  type ImageAttachment,
} from "./attachment";

const png: ImageAttachment = { dataUrl: "data:image/png;base64,AAAA", mediaType: "image/png" };
const heic: ImageAttachment = { dataUrl: "data:image/heic;base64,BBBB", mediaType: "image/heic" };
const bmp: ImageAttachment = { dataUrl: "data:image/bmp;base64,CCCC", mediaType: "image/bmp" };

// Converts HEIC and fails on anything else, the way the page's decoder would.
const converter = async (dataUrl: string) => {
  if (dataUrl.startsWith("data:image/heic")) return "data:image/jpeg;base64,JJJJ";
  throw new Error("the image could not be decoded");
};

describe("ensureSendableImage", () => {
  it("keeps a sendable image as it is and converts the others to JPEG", async () => {
    expect(await ensureSendableImage(png, converter)).toBe(png);
    expect(await ensureSendableImage(heic, converter)).toEqual({
      dataUrl: "data:image/jpeg;base64,JJJJ",
      mediaType: "image/jpeg",
    });
    await expect(ensureSendableImage(bmp, converter)).rejects.toThrow("the image could not be decoded");
  });
});

describe("normalizeHistoryAttachments", () => {
  it("converts what it can, drops what it cannot with its text kept, and leaves the rest untouched", async () => {
    const messages = [
      { role: "user", text: "plain" },
      { role: "user", text: "a png", attachment: png },
      { role: "user", text: "a heic", attachment: heic },
      { role: "user", text: "a bitmap", attachment: bmp },
    ];
    const result = await normalizeHistoryAttachments(messages, converter);
    expect(result.changed).toBe(true);
    expect(result.dropped).toEqual(["image/bmp"]);
    expect(result.messages[0]).toBe(messages[0]);
    expect(result.messages[1]).toBe(messages[1]);
    expect(result.messages[2]).toEqual({
      role: "user",
      text: "a heic",
      attachment: { dataUrl: "data:image/jpeg;base64,JJJJ", mediaType: "image/jpeg" },
    });
    expect(result.messages[3]).toEqual({ role: "user", text: "a bitmap" });
    expect(messages[2]?.attachment).toBe(heic);
  });

  it("reports no change for a history of sendable images", async () => {
    const messages = [{ text: "x", attachment: png }];
    expect(await normalizeHistoryAttachments(messages, converter)).toEqual({ messages, changed: false, dropped: [] });
  });

  it("names the media type in the notice", () => {
    expect(droppedImageNotice("image/bmp")).toBe(
      "⚠ I removed an image attached earlier — image/bmp isn't a format I can send (jpeg, png, gif, or webp) and it couldn't be converted. I'm answering without it.",
    );
  });
});
