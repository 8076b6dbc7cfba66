// Redraws an image as a JPEG with the page's own image decoder and a drawing
// surface. Transparency becomes white, as JPEG has none.

export const jpegQuality = 0.85;

function decodeImage(dataUrl: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("the image could not be decoded"));
    image.src = dataUrl;
  });
}

export async function convertToJpeg(dataUrl: string): Promise<string> {
  const image = await decodeImage(dataUrl);
  const canvas = document.createElement("canvas");
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("no 2d canvas context");
  context.fillStyle = "#fff";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.drawImage(image, 0, 0);
  return canvas.toDataURL("image/jpeg", jpegQuality);
}
