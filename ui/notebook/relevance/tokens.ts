// The terms the relevance index matches on: lower-case runs of a–z, 0–9 and
// "-", at least three characters long, without the commonest English words.

export const indexStopWords = new Set(
  (
    "the and for are but not you all can had her was one our out day get has him his how new now old see two way who " +
    "did its let put say she too use with this that have from they will been when what your there which their into " +
    "than then some more also about would could should these those were just"
  ).split(" "),
);

/**
 * The terms of a lower-cased text, in order. Letters outside a–z (accented or
 * non-Latin) split words, as any other punctuation does.
 */
export function indexTokens(lowerText: string): string[] {
  const terms: string[] = [];
  // Every character other than a–z, 0–9 and "-" separates terms.
  for (const match of lowerText.matchAll(/[a-z0-9-]+/g)) {
    let term = match[0];
    if (term.startsWith("-") || term.endsWith("-")) term = term.replace(/^-+|-+$/g, "");
    if (term.length >= 3 && !indexStopWords.has(term)) terms.push(term);
  }
  return terms;
}
