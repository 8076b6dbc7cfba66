// Shared shape of the notes the notebook writes for a new home.

export interface StarterNote {
  relativePath: string;
  content: string;
}

/** A note as the starter notes are written: lines joined by "\n", no final line break. */
export function noteText(frontmatter: string[], body: string[]): string {
  return ["---", ...frontmatter, "---", "", ...body].join("\n");
}

/** "[a, b, c]" as the list values of skill and hat notes are written. */
export function bracketList(items: readonly string[]): string {
  return `[${items.join(", ")}]`;
}
