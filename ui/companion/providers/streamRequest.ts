// Sending one streamed chat request: the POST itself and the error event of a
// reply that is not a success, shared by both wire formats.
import type { ProviderRoute } from "./endpoints";
import { errorMessageOf } from "./toolCalls";
import type { EventReceiver } from "./types";

/** The failure text of a reply that is not a success; an unreadable body counts as empty. */
export async function failedReplyMessage(response: Response, label: string): Promise<string> {
  let body: unknown;
  try {
    body = JSON.parse(await response.text());
  } catch {
    body = undefined;
  }
  return errorMessageOf(body) ?? `${label} ${response.status}`;
}

/** The streaming response, or undefined after reporting an unsuccessful reply as an "error" event. */
export async function postStreamRequest(
  route: ProviderRoute,
  body: Record<string, unknown>,
  onEvent: EventReceiver,
  signal?: AbortSignal,
): Promise<Response | undefined> {
  const response = await fetch(route.url, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...route.headers },
    body: JSON.stringify(body),
    signal,
  });
  if (response.ok) return response;
  onEvent({ type: "error", message: await failedReplyMessage(response, route.errorLabel) });
  return undefined;
}
