// The client web-search tool, through the search service with the user's
// key. (With the cloud account the provider's own search runs instead.)
import type { Settings } from "../../shell/settings/record";
import { providerEndpoints } from "../providers/endpoints";
import { field } from "../providers/toolCalls";

export interface WebSearchHit {
  title: string;
  url: string;
  content: string;
}

export interface WebSearchResult {
  /** Empty when the service gave none. */
  answer: string;
  results: WebSearchHit[];
}

export const defaultSearchResults = 5;
export const shownSearchResults = 5;
export const searchSnippetLength = 200;

/** A model's max_results: a finite number rounded into 1–10; anything else is the default. */
export function clampMaxResults(value: unknown): number {
  if (typeof value !== "number" || !Number.isFinite(value)) return defaultSearchResults;
  return Math.min(10, Math.max(1, Math.round(value)));
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

export async function tavilySearch(
  settings: Pick<Settings, "tavilyApiKey">,
  query: string,
  maxResults?: unknown,
): Promise<WebSearchResult> {
  const key = settings.tavilyApiKey;
  const response = await fetch(`${providerEndpoints().tavilyApiBase}/search`, {
    method: "POST",
    // The key goes in the body, as the service has always taken it, and as a
    // bearer token, the form it documents now.
    headers: { "Content-Type": "application/json", Authorization: `Bearer ${key}` },
    body: JSON.stringify({ api_key: key, query, max_results: clampMaxResults(maxResults), include_answer: true }),
  });
  if (!response.ok) throw new Error(`Tavily error ${response.status}`);
  const body: unknown = await response.json();
  const results = field(body, "results");
  return {
    answer: text(field(body, "answer")),
    results: Array.isArray(results)
      ? results.map((hit) => ({
          title: text(field(hit, "title")),
          url: text(field(hit, "url")),
          content: text(field(hit, "content")),
        }))
      : [],
  };
}

export function webSearchResultsBlock(query: string, result: WebSearchResult): string {
  const parts = [`## Web Search Results\n\nQuery: "${query}"`];
  if (result.answer !== "") parts.push(result.answer);
  if (result.results.length > 0) {
    const lines = result.results
      .slice(0, shownSearchResults)
      .map((hit) => `- [${hit.title}](${hit.url}): ${hit.content.slice(0, searchSnippetLength)}`);
    parts.push(["Sources:", ...lines].join("\n"));
  }
  return parts.join("\n\n");
}
