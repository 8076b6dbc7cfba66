// The client of the maker's service: linking this device by a short code,
// checking the linked account, the account's devices, and feedback. Every
// request lives under the build setting serviceApiBase, is made once, and
// fails with the sentence the user sees.
import { buildSettings } from "./buildSettings";
import { hostApp } from "./hostServices";

export interface DeviceClaim {
  token: string;
  deviceName: string;
  deviceId: number | null;
}

export interface AccountInfo {
  email: string | null;
  createdAt: string;
}

/** One device of the account as the service sends it. */
export interface ServiceDevice {
  id: number;
  name: string;
  platform: string | null;
  pubkey?: string;
  created_at_ms: number;
  last_seen_ms?: number;
}

export interface ServiceDeviceList {
  thisDeviceId: number | null;
  devices: ServiceDevice[];
}

export type FeedbackContext = "settings" | "companion-chat";

export const accountCheckTimeoutMs = 6000;
export const feedbackTimeoutMs = 8000;

export interface ServiceClientOptions {
  /** Defaults to the build setting serviceApiBase at the time of each call. */
  baseUrl?: () => string;
  fetch?: typeof fetch;
  /** The application version sent with feedback; a rejection leaves it out. */
  appVersion?: () => Promise<string>;
  /** Client time-outs in milliseconds; tests shorten them. */
  timeouts?: { account?: number; feedback?: number };
}

type Json = Record<string, unknown>;

function asObject(value: unknown): Json {
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Json) : {};
}

async function jsonOrEmpty(response: Response): Promise<Json> {
  try {
    return asObject(JSON.parse(await response.text()));
  } catch {
    return {};
  }
}

function replyError(body: Json, fallback: string): Error {
  return new Error(typeof body.error === "string" && body.error !== "" ? body.error : fallback);
}

/** The body of a device-operation reply, or its failure. */
export async function readServiceReply(response: Response): Promise<Json> {
  const body = await jsonOrEmpty(response);
  if (!response.ok) throw replyError(body, `Request failed (${response.status})`);
  return body;
}

function bearer(token: string): Record<string, string> {
  return { Authorization: `Bearer ${token}` };
}

export function createServiceClient(options: ServiceClientOptions = {}) {
  const base = options.baseUrl ?? (() => buildSettings().serviceApiBase);
  const doFetch = options.fetch ?? ((input: RequestInfo | URL, init?: RequestInit) => fetch(input, init));
  const appVersion = options.appVersion ?? (() => hostApp.version());
  const accountTimeout = options.timeouts?.account ?? accountCheckTimeoutMs;
  const feedbackTimeout = options.timeouts?.feedback ?? feedbackTimeoutMs;

  // A client time-out aborts the request, the reading of its body included,
  // with the same error the webview gives its own time-outs.
  async function request<T>(
    path: string,
    init: RequestInit,
    timeoutMs: number | undefined,
    read: (response: Response) => Promise<T>,
  ): Promise<T> {
    if (timeoutMs === undefined) return read(await doFetch(`${base()}${path}`, init));
    const controller = new AbortController();
    const timer = setTimeout(
      () => controller.abort(new DOMException("The operation timed out.", "TimeoutError")),
      timeoutMs,
    );
    try {
      return await read(await doFetch(`${base()}${path}`, { ...init, signal: controller.signal }));
    } finally {
      clearTimeout(timer);
    }
  }

  return {
    claimDevice(code: string, name: string, platform: string): Promise<DeviceClaim> {
      const fallback = "Pairing failed — try a fresh code.";
      const init: RequestInit = {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ code: code.trim().toUpperCase(), name, platform }),
      };
      return request("/devices/claim", init, undefined, async (response) => {
        const body = await jsonOrEmpty(response);
        if (!response.ok) throw replyError(body, fallback);
        // A success without a token would link nothing; say so instead.
        if (typeof body.device_token !== "string" || body.device_token === "") throw new Error(fallback);
        return {
          token: body.device_token,
          deviceName: typeof body.device === "string" && body.device !== "" ? body.device : name,
          deviceId: typeof body.device_id === "number" ? body.device_id : null,
        };
      });
    },

    fetchAccount(token: string): Promise<AccountInfo | null> {
      const init: RequestInit = { method: "GET", headers: bearer(token) };
      return request("/me", init, accountTimeout, async (response) => {
        if (response.status === 401 || response.status === 404) return null;
        if (!response.ok) throw new Error("Account check failed");
        const user = asObject(asObject(await response.json()).user);
        return {
          email: typeof user.email === "string" ? user.email : null,
          createdAt: typeof user.created_at === "string" ? user.created_at : "",
        };
      });
    },

    listServiceDevices(token: string): Promise<ServiceDeviceList> {
      const init: RequestInit = { method: "GET", headers: bearer(token) };
      return request("/devices", init, accountTimeout, async (response) => {
        const body = await readServiceReply(response);
        return {
          thisDeviceId: typeof body.this_device_id === "number" ? body.this_device_id : null,
          devices: Array.isArray(body.devices) ? (body.devices as ServiceDevice[]) : [],
        };
      });
    },

    renameServiceDevice(token: string, id: number, name: string): Promise<string> {
      const init: RequestInit = {
        method: "PATCH",
        headers: { ...bearer(token), "Content-Type": "application/json" },
        body: JSON.stringify({ name }),
      };
      return request(`/devices/${id}`, init, undefined, async (response) => {
        const body = await readServiceReply(response);
        return typeof body.device === "string" ? body.device : name;
      });
    },

    revokeServiceDevice(token: string, id: number): Promise<void> {
      const init: RequestInit = { method: "POST", headers: bearer(token) };
      return request(`/devices/${id}/revoke`, init, undefined, async (response) => {
        await readServiceReply(response);
      });
    },

    async sendFeedback(message: string, context: FeedbackContext, token?: string | null): Promise<void> {
      let version: unknown;
      try {
        version = await appVersion();
      } catch {
        version = undefined;
      }
      const payload: Json = { message, context };
      if (typeof version === "string") payload.appVersion = version;
      const headers: Record<string, string> = { "Content-Type": "application/json" };
      if (token) Object.assign(headers, bearer(token));
      const init: RequestInit = { method: "POST", headers, body: JSON.stringify(payload) };
      await request("/feedback", init, feedbackTimeout, async (response) => {
        if (!response.ok) throw replyError(await jsonOrEmpty(response), `Feedback send failed (${response.status})`);
      });
    },
  };
}

export type ServiceClient = ReturnType<typeof createServiceClient>;

const client = createServiceClient();

export const { claimDevice, fetchAccount, listServiceDevices, renameServiceDevice, revokeServiceDevice, sendFeedback } =
  client;

/** An address without its scheme, as the account texts show the link page. */
export function displayAddress(url: string): string {
  return url.replace(/^[a-z][a-z0-9+.-]*:\/\//i, "");
}
