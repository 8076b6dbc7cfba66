// The fixed vocabulary of usage events and the small classifiers that keep
// their values coarse: no event carries anything but these properties.

/** Each event with the only properties that may be sent with it, in order. */
export const telemetryEventProps: Readonly<Record<string, readonly string[]>> = {
  app_open: ["kind"],
  onboarding_step: ["step"],
  mode_selected: ["mode", "source"],
  chat_turn: ["model_class"],
  feature_used: ["feature"],
  error: ["error_class"],
};

/** The allowed properties of an event; an unknown event has none. */
export function allowedProps(event: string): readonly string[] {
  return Object.hasOwn(telemetryEventProps, event) ? (telemetryEventProps[event] ?? []) : [];
}

/** The class name of a thrown value, as far as it can be told without its content. */
export function errorClassOf(value: unknown): string {
  try {
    if (value === null) return "null";
    if (typeof value === "object" || typeof value === "function") {
      const name: unknown = (value as { constructor?: { name?: unknown } }).constructor?.name;
      return typeof name === "string" && name !== "" ? name : "Object";
    }
    return typeof value;
  } catch {
    return "unknown";
  }
}

/** The coarse class of the model in use. */
export function modelClass(mode: string, model: string): string {
  switch (mode) {
    case "local":
      return "local";
    case "pelmora":
      return "pelmora:haiku";
    case "claude": {
      const family = /^claude-(haiku|sonnet|opus)/.exec(model)?.[1];
      return family ? `claude:${family}` : "claude:other";
    }
    case "openai":
      if (model.startsWith("gpt")) return "openai:gpt";
      if (/^o[1-9]/.test(model)) return "openai:o";
      return "openai:other";
    default:
      return "unknown";
  }
}

interface NavigatorLike {
  userAgent?: string;
  platform?: string;
}

function pageNavigator(): NavigatorLike | undefined {
  return typeof navigator === "undefined" ? undefined : navigator;
}

/** The macOS version named in the user agent, else "unknown". */
export function osVersionFromUserAgent(nav: NavigatorLike | undefined = pageNavigator()): string {
  if (!nav) return "unknown";
  const match = /Mac OS X (\d+[._]\d+(?:[._]\d+)?)/.exec(nav.userAgent ?? "");
  return match?.[1] ? match[1].replaceAll("_", ".") : "unknown";
}

/** "macos" when the user agent or the platform names a Mac, else "other". */
export function telemetryPlatform(nav: NavigatorLike | undefined = pageNavigator()): string {
  if (!nav) return "unknown";
  return /mac/i.test(nav.userAgent ?? "") || /mac/i.test(nav.platform ?? "") ? "macos" : "other";
}
