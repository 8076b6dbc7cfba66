// The one module that talks to the native host. Everything else in the web UI
// goes through these functions (re-exported by bridge.ts), so a plain browser
// page (no host) only needs the shell's fallbacks.

export type Unlisten = () => void;

interface HostBridge {
  invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<Unlisten>;
}

declare global {
  interface Window {
    __PELMORA_HOST__?: HostBridge;
  }
}

function host(): HostBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__PELMORA_HOST__;
}

/** True when the page runs inside the application window. */
export function isDesktopApp(): boolean {
  return host() !== undefined;
}

/** Calls a native command; rejects with the host's failure sentence. */
export function invoke<T>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  const bridge = host();
  if (!bridge) return Promise.reject("The native host is not available outside the application window.");
  return bridge.invoke(cmd, args) as Promise<T>;
}

/** Listens to an application event of the host; outside the window nothing ever arrives. */
export async function listen<T>(event: string, handler: (payload: T) => void): Promise<Unlisten> {
  const bridge = host();
  if (!bridge) return () => {};
  return bridge.listen(event, handler as (payload: unknown) => void);
}
