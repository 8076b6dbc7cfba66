// Reduces a fetched HTML page to its readable text. This is a fixed sequence
// of replacements rather than a parser: scripts and styles go first, whole,
// so markup inside them can never become line breaks or text.

const replacements: readonly [RegExp, string][] = [
  [/<(script|style|noscript)\b[^>]*>[\s\S]*?<\/\1\s*>/gi, " "],
  [/<!--[\s\S]*?-->/g, " "],
  [/<br\s*\/?>/gi, "\n"],
  [/<\/(?:p|div|li|h[1-6])\s*>/gi, "\n"],
  [/<[^>]*>/g, " "],
  // Entities in this order, so an escaped "&amp;lt;" ends as "<".
  [/&nbsp;/g, " "],
  [/&amp;/g, "&"],
  [/&lt;/g, "<"],
  [/&gt;/g, ">"],
  [/&quot;/g, '"'],
  [/&#39;/g, "'"],
  [/[ \t]+/g, " "],
  [/\n\s*\n/g, "\n\n"],
];

export function htmlToText(html: string): string {
  return replacements.reduce((text, [pattern, replacement]) => text.replace(pattern, replacement), html).trim();
}
