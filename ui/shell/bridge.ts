// The web UI's door to the native host: invoke, listen and isDesktopApp live
// in hostBridge.ts, which the shell's own modules import directly.
import { installBrowserDebug } from "./browserDebug";
import { isDesktopApp } from "./hostBridge";

export { invoke, isDesktopApp, listen, type Unlisten } from "./hostBridge";

// A plain browser page (no host) gets a handle on the shell's fallbacks, which
// the browser tests drive. Unit tests run without it.
if (typeof window !== "undefined" && !isDesktopApp() && import.meta.env?.MODE !== "test") installBrowserDebug();
