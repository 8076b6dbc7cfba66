// The application log. Only the web UI writes it, one line per call through
// the native command append_log; logging must never hold up or break a view,
// so a call neither waits nor fails.
import { invoke } from "./hostBridge";
import { isoNow } from "./time";

export type LogLevel = "info" | "error";

/** Sends one line to the application log; a rejected call is ignored. */
export function appLog(level: LogLevel, message: string): void {
  try {
    invoke<null>("append_log", { timestamp: isoNow(), level, message }).catch(() => {});
  } catch {
    // Even a synchronous failure of the bridge must not reach the caller.
  }
}
