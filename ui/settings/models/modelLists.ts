// The model lists of the two providers with their own keys, asked when the
// settings window opens and whenever the mode or the key changes. A list that
// cannot be had is empty, and the drop-down falls back to two fixed models.
export interface ModelOption {
  id: string;
  label: string;
}

export const modelListTimeoutMs = 4000;

export const anthropicFallbackModels: readonly ModelOption[] = [
  { id: "claude-haiku-4-5-20251001", label: "Haiku 4.5 — fast, cheap" },
  { id: "claude-sonnet-4-6", label: "Sonnet 4.6 — smarter, slower" },
];

export const openaiFallbackModels: readonly ModelOption[] = [
  { id: "gpt-4o-mini", label: "gpt-4o-mini — fast, cheap" },
  { id: "gpt-4o", label: "gpt-4o — smarter, slower" },
];

export interface ModelListOptions {
  /** The provider's API host, without a trailing slash. */
  base: string;
  fetch?: typeof fetch;
  timeoutMs?: number;
}

function dataEntries(body: unknown): Record<string, unknown>[] {
  const data = typeof body === "object" && body !== null ? (body as { data?: unknown }).data : undefined;
  return Array.isArray(data)
    ? data.filter((entry): entry is Record<string, unknown> => typeof entry === "object" && entry !== null)
    : [];
}

const nonEmpty = (value: unknown): value is string => typeof value === "string" && value !== "";

async function getModels(url: string, headers: Record<string, string>, options: ModelListOptions): Promise<unknown> {
  const doFetch = options.fetch ?? ((input: RequestInfo | URL, init?: RequestInit) => fetch(input, init));
  const response = await doFetch(url, {
    method: "GET",
    headers,
    signal: AbortSignal.timeout(options.timeoutMs ?? modelListTimeoutMs),
  });
  // The body is read whatever the status: an error body simply has no list.
  return response.json();
}

/** Anthropic's models in the order given, labelled by their display names. */
export async function loadAnthropicModels(key: string, options: ModelListOptions): Promise<ModelOption[]> {
  try {
    const body = await getModels(
      `${options.base}/v1/models`,
      {
        "x-api-key": key,
        "anthropic-version": "2023-06-01",
        "anthropic-dangerous-direct-browser-access": "true",
      },
      options,
    );
    return dataEntries(body).flatMap((entry) =>
      nonEmpty(entry.id) ? [{ id: entry.id, label: nonEmpty(entry.display_name) ? entry.display_name : entry.id }] : [],
    );
  } catch {
    return [];
  }
}

const chatModelPattern = /^(gpt|o[1-9])/;

/** OpenAI's chat models (ids beginning "gpt" or "o" and a digit), sorted. */
export async function loadOpenAiModels(key: string, options: ModelListOptions): Promise<ModelOption[]> {
  try {
    const body = await getModels(`${options.base}/v1/models`, { Authorization: `Bearer ${key}` }, options);
    return dataEntries(body)
      .map((entry) => entry.id)
      .filter((id): id is string => nonEmpty(id) && chatModelPattern.test(id))
      .sort((a, b) => a.localeCompare(b))
      .map((id) => ({ id, label: id }));
  } catch {
    return [];
  }
}

/**
 * The drop-down's options: the fetched list with the pending model first when
 * it is missing from it, or the two fixed models with the pending model after
 * them when it is neither.
 */
export function modelChoices(
  list: readonly ModelOption[],
  fallbacks: readonly ModelOption[],
  pending: string,
): ModelOption[] {
  const extra = { id: pending, label: pending };
  if (list.length > 0) return list.some((option) => option.id === pending) ? [...list] : [extra, ...list];
  return fallbacks.some((option) => option.id === pending) ? [...fallbacks] : [...fallbacks, extra];
}
