// Reads a model's reply as server-sent events: the bytes are decoded as UTF-8
// across chunk boundaries, split at line feeds, and every complete line that
// begins "data: " hands its JSON to the caller. "[DONE]", lines that do not
// parse, and all other lines are skipped; a last piece without a line feed is
// never read.

const dataPrefix = "data: ";

/** What the caller answers for each event: "stop" ends the reading and releases the stream. */
export type DataVerdict = "continue" | "stop";

function dataOf(line: string): { ok: true; value: unknown } | { ok: false } {
  if (!line.startsWith(dataPrefix)) return { ok: false };
  const rest = line.slice(dataPrefix.length).trim();
  if (rest === "[DONE]") return { ok: false };
  try {
    return { ok: true, value: JSON.parse(rest) };
  } catch {
    return { ok: false };
  }
}

/**
 * Hands each data event of the stream to onData until the stream ends or
 * onData answers "stop". A broken stream rejects with the platform's message.
 */
export async function readDataEvents(
  body: ReadableStream<Uint8Array> | null,
  onData: (data: unknown) => DataVerdict,
): Promise<void> {
  if (!body) return;
  const reader = body.getReader();
  const decoder = new TextDecoder("utf-8");
  let buffer = "";
  // Where the search for the next line feed resumes, so a long line that
  // arrives in many small chunks is not scanned again from its start.
  let scanFrom = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) return;
    buffer += decoder.decode(value, { stream: true });
    let lineStart = 0;
    let newline = buffer.indexOf("\n", scanFrom);
    while (newline >= 0) {
      const parsed = dataOf(buffer.slice(lineStart, newline));
      lineStart = newline + 1;
      if (parsed.ok && onData(parsed.value) === "stop") {
        await reader.cancel().catch(() => {});
        return;
      }
      newline = buffer.indexOf("\n", lineStart);
    }
    buffer = buffer.slice(lineStart);
    scanFrom = buffer.length;
  }
}
