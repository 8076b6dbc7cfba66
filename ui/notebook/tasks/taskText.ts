// What a task line shows and how two lines are told to be the same task.

export const maxTaskTextLength = 90;

/** At most n characters: a longer text is cut at its last word break before n and ends with "…". */
export function truncateAtWord(text: string, n: number): string {
  const characters = Array.from(text);
  if (characters.length <= n) return text;
  let cut = characters.slice(0, n - 1).join("");
  const blank = cut.lastIndexOf(" ");
  if (blank > 0) cut = cut.slice(0, blank);
  return `${cut}…`;
}

function unwrapWikiLinks(text: string): string {
  return text.replace(/\[\[([^\]|]*)\|([^\]]*)\]\]/g, "$2").replace(/\[\[([^\]]*)\]\]/g, "$1");
}

/**
 * The display text of the text after a task marker: without block id, done
 * stamp and category tags; a leading bold span alone when the text opens with
 * one; otherwise without bold markers, wiki links and a trailing "— See …".
 */
export function taskDisplayText(text: string): string {
  const bare = text
    .replace(/\s*\^[A-Za-z0-9][A-Za-z0-9-]*\s*$/, "")
    .replace(/\s*✅\s\d{4}-\d{2}-\d{2}/, "")
    .replace(/\s*#cat\/[A-Za-z0-9_-]+/g, "");
  const leadingBold = /^\*\*(.+?)\*\*/.exec(bare);
  const shown = leadingBold
    ? unwrapWikiLinks(leadingBold[1] ?? "").trim()
    : unwrapWikiLinks(bare.replace(/\*\*(.*?)\*\*/g, "$1"))
        .replace(/\s+[—–]\s+[Ss]ee\s.*$/, "")
        .trim();
  return truncateAtWord(shown, maxTaskTextLength);
}

/** Lower case, dashes as "-", white space runs as one blank, trimmed. */
export function normalizeTaskText(text: string): string {
  return text.toLowerCase().replace(/[—–]/g, "-").replace(/\s+/g, " ").trim();
}

/** The normalised display text: the key two lines share when they name one task. */
export function taskMatchKey(text: string): string {
  return normalizeTaskText(taskDisplayText(text));
}
