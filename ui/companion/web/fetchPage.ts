// The page-fetch tool: a plain GET of a public web page, reduced to text.
// Every address, including each redirect target, must be an http or https
// URL of a public host, so a page cannot bounce the request onto this
// machine or the user's network; redirects are therefore followed here, one
// checked hop at a time, instead of by the platform.
import { htmlToText } from "./htmlToText";
import { isPrivateHost } from "./privateHost";

export const fetchTimeoutMs = 8000;
export const fetchedPageLimit = 6000;
export const maxRedirects = 10;

export const tooManyRedirectsMessage = "That page redirected too many times.";
export const unreadableRedirectMessage = "That page redirected somewhere I can't check, so I didn't follow it.";

/** The sentence that refuses an address, or undefined when it may be fetched. */
export function validateFetchUrl(address: string): string | undefined {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return `"${address}" isn't a valid web address.`;
  }
  if (url.protocol !== "http:" && url.protocol !== "https:") {
    return `I can only open http or https web pages, not ${url.protocol.slice(0, -1)} links.`;
  }
  if (isPrivateHost(url.hostname)) {
    return `I can't open ${url.hostname} — it's a local or private network address, not a public web page.`;
  }
  return undefined;
}

export interface FetchPageOptions {
  /** The transport; the page's own fetch by default. */
  fetch?: typeof fetch;
  /** The limit for the whole fetch, redirects and body included. */
  timeoutMs?: number;
}

const redirectStatuses = new Set([301, 302, 303, 307, 308]);

/** The page's text, at most 6000 characters; rejects with the sentence for the model. */
export async function fetchPage(address: string, options: FetchPageOptions = {}): Promise<string> {
  const doFetch = options.fetch ?? ((input: RequestInfo | URL, init?: RequestInit) => fetch(input, init));
  const signal = AbortSignal.timeout(options.timeoutMs ?? fetchTimeoutMs);
  let url = address;
  for (let redirects = 0; ; redirects++) {
    const refusal = validateFetchUrl(url);
    if (refusal !== undefined) throw new Error(refusal);
    const response = await doFetch(url, { method: "GET", redirect: "manual", signal });
    // Outside the application window a redirect's target cannot be read.
    if (response.type === "opaqueredirect") throw new Error(unreadableRedirectMessage);
    const location = response.headers.get("location");
    if (redirectStatuses.has(response.status) && location !== null) {
      await response.body?.cancel().catch(() => {});
      if (redirects >= maxRedirects) throw new Error(tooManyRedirectsMessage);
      try {
        url = new URL(location, url).href;
      } catch {
        throw new Error(`"${location}" isn't a valid web address.`);
      }
      continue;
    }
    if (!response.ok) throw new Error(`Fetch error ${response.status}`);
    const body = await response.text();
    const contentType = (response.headers.get("content-type") ?? "").toLowerCase();
    return (contentType.includes("html") ? htmlToText(body) : body).slice(0, fetchedPageLimit);
  }
}
