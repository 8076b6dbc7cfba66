// Questions asked of a local model server: which models it has, and whether
// a model can call tools. Both are quick probes that never fail: a server
// that is down, slow or of another kind simply yields the fallback answer.
import { localBase } from "./endpoints";
import { localModelServers, toolCapableLocalModels, type LocalModelServer } from "./models";
import { field, nonEmptyText } from "./toolCalls";

export const localProbeTimeoutMs = 2000;

export interface ProbeOptions {
  /** The probe's time limit; tests shorten it. */
  timeoutMs?: number;
}

// Only answers the server gave are kept, for the life of the page.
const toolSupportCache = new Map<string, boolean>();

async function getJson(url: string, init: RequestInit, timeoutMs: number): Promise<unknown> {
  const response = await fetch(url, { ...init, signal: AbortSignal.timeout(timeoutMs) });
  if (!response.ok) throw new Error(`status ${response.status}`);
  return response.json();
}

export async function localModelSupportsTools(
  endpoint: string,
  model: string,
  options: ProbeOptions = {},
): Promise<boolean> {
  if (endpoint === "" || model === "") return false;
  const key = `${endpoint}|${model}`;
  const cached = toolSupportCache.get(key);
  if (cached !== undefined) return cached;
  try {
    const reply = await getJson(
      `${localBase(endpoint)}/api/show`,
      { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ model }) },
      options.timeoutMs ?? localProbeTimeoutMs,
    );
    const capabilities = field(reply, "capabilities");
    if (Array.isArray(capabilities)) {
      const supported = capabilities.includes("tools");
      toolSupportCache.set(key, supported);
      return supported;
    }
  } catch {
    // Falls through to the list of models known to call tools.
  }
  return toolCapableLocalModels.includes(model);
}

function names(list: unknown, key: string): string[] {
  if (!Array.isArray(list)) return [];
  return list.flatMap((entry) => {
    const name = nonEmptyText(field(entry, key));
    return name === undefined ? [] : [name];
  });
}

/** The model names of a local server: its native list, else its OpenAI-style list; empty on any failure. */
export async function listLocalModels(endpoint: string, options: ProbeOptions = {}): Promise<string[]> {
  const base = localBase(endpoint);
  const timeoutMs = options.timeoutMs ?? localProbeTimeoutMs;
  try {
    const tags = names(field(await getJson(`${base}/api/tags`, {}, timeoutMs), "models"), "name");
    if (tags.length > 0) return tags;
  } catch {
    // Not every server has the native list; the OpenAI-style one is tried next.
  }
  try {
    return names(field(await getJson(`${base}/v1/models`, {}, timeoutMs), "data"), "id");
  } catch {
    return [];
  }
}

export interface LocalModelsFound {
  models: string[];
  /** The default server to switch the settings to, when the models were found there instead. */
  switchTo?: string;
}

/**
 * The models of the endpoint; when it has none, those of the first default
 * server at another address, with that address to switch to.
 */
export async function findLocalModels(
  endpoint: string,
  options: ProbeOptions & { servers?: readonly LocalModelServer[] } = {},
): Promise<LocalModelsFound> {
  const models = await listLocalModels(endpoint, options);
  if (models.length > 0) return { models };
  const other = (options.servers ?? localModelServers).find((server) => server.url !== endpoint);
  if (!other) return { models: [] };
  const otherModels = await listLocalModels(other.url, options);
  return otherModels.length > 0 ? { models: otherModels, switchTo: other.url } : { models: [] };
}
