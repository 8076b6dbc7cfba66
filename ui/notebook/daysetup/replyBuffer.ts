// The text of one streamed reply at a time. Each new reply starts a new
// generation; chunks of an abandoned reply that arrive late are dropped.

export interface ReplyBuffer {
  /** Starts a new reply and answers its generation (1, 2, …). */
  begin(): number;
  /** Adds a chunk of the current generation and answers the whole text; other generations add nothing. */
  append(generation: number, chunk: string): string | undefined;
  isCurrent(generation: number): boolean;
  text(): string;
}

export function replyBuffer(): ReplyBuffer {
  let generation = 0;
  let text = "";
  return {
    begin() {
      generation++;
      text = "";
      return generation;
    },
    append(of, chunk) {
      if (of !== generation) return undefined;
      text += chunk;
      return text;
    },
    isCurrent: (of) => of === generation,
    text: () => text,
  };
}
