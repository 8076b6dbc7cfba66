// The frontmatter block that opens a note: a line "---", key lines, and a line
// that begins with "---", recognised only at the very start of the text.

export interface FrontmatterMeta {
  type: string;
  status: string;
  updated: string;
  project: string;
  tags: string[];
}

export interface FrontmatterSplit {
  /** The lines between the two fence lines, without line ends; undefined without a block. */
  blockLines: string[] | undefined;
  /** Index of the first character after the block and the line break that closes it. */
  bodyStart: number;
}

/** Finds the opening block; LF and CR LF line ends are both accepted. */
export function splitFrontmatter(text: string): FrontmatterSplit {
  const opening = /^---\r?\n/.exec(text);
  if (!opening) return { blockLines: undefined, bodyStart: 0 };
  const blockLines: string[] = [];
  let position = opening[0].length;
  while (position <= text.length) {
    const lineEnd = text.indexOf("\n", position);
    const end = lineEnd < 0 ? text.length : lineEnd;
    const line = text.slice(position, end).replace(/\r$/, "");
    if (line.startsWith("---")) {
      return { blockLines, bodyStart: lineEnd < 0 ? text.length : lineEnd + 1 };
    }
    blockLines.push(line);
    if (lineEnd < 0) break;
    position = lineEnd + 1;
  }
  return { blockLines: undefined, bodyStart: 0 };
}

/** Key and value of a block line split at its first ":", both trimmed; undefined without ":". */
export function splitKeyLine(line: string): { key: string; value: string } | undefined {
  const colon = line.indexOf(":");
  if (colon < 0) return undefined;
  return { key: line.slice(0, colon).trim(), value: line.slice(colon + 1).trim() };
}

/** The items of a tags value: inside the first [...] when present, else the bare comma list. */
export function parseTagList(value: string): string[] {
  const bracketed = /\[([^\]]*)\]/.exec(value);
  const inner = bracketed ? (bracketed[1] ?? "") : value;
  return inner
    .split(",")
    .map((item) => item.trim().replace(/^['"]/, "").replace(/['"]$/, ""))
    .filter((item) => item !== "");
}

export function emptyMeta(): FrontmatterMeta {
  return { type: "", status: "", updated: "", project: "", tags: [] };
}

/** The five keys every notebook view reads; keys are case-sensitive and values keep their case. */
export function parseFrontmatter(text: string): FrontmatterMeta {
  const meta = emptyMeta();
  const { blockLines } = splitFrontmatter(text);
  for (const line of blockLines ?? []) {
    const pair = splitKeyLine(line);
    if (!pair) continue;
    switch (pair.key) {
      case "type":
      case "status":
      case "updated":
      case "project":
        meta[pair.key] = pair.value;
        break;
      case "tags":
        meta.tags = parseTagList(pair.value);
        break;
    }
  }
  return meta;
}

/** The text without its opening block, trimmed at both ends. */
export function stripFrontmatter(text: string): string {
  return text.slice(splitFrontmatter(text).bodyStart).trim();
}
