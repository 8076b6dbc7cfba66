// What this build can do on this system. Inside the application window the
// host answers once per page; outside it (a plain browser during development)
// built-in defaults serve, which "orvel:capabilities" may override.
import { isDesktopApp } from "./hostBridge";
import { native, type Capabilities } from "./nativeCommands";
import { pageStorage, readStored } from "./storage";

export type { Capabilities };

export const defaultCapabilities: Readonly<Capabilities> = Object.freeze({
  appleSources: true,
  dictation: true,
  speech: true,
  sync: true,
  os: "macos",
});

export const capabilityOverridesKey = "orvel:capabilities";

type CapabilityFlag = "appleSources" | "dictation" | "speech" | "sync";
const overridableFlags: readonly CapabilityFlag[] = ["appleSources", "dictation", "speech", "sync"];

/** The boolean overrides stored under "orvel:capabilities", or undefined for none. */
export function readCapabilityOverrides(
  storage: Storage | undefined = pageStorage(),
): Partial<Pick<Capabilities, CapabilityFlag>> | undefined {
  if (!storage) return undefined;
  const text = readStored(capabilityOverridesKey, storage);
  if (!text) return undefined;
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return undefined;
  }
  if (typeof parsed !== "object" || parsed === null) return undefined;
  const stored = parsed as Record<string, unknown>;
  const overrides: Partial<Pick<Capabilities, CapabilityFlag>> = {};
  for (const flag of overridableFlags) {
    const value = stored[flag];
    if (typeof value === "boolean") overrides[flag] = value;
  }
  return overrides;
}

// Outside the window the answer is known at page load; inside it the first
// getCapabilities fills the cache.
let capabilityCache: Capabilities | undefined = isDesktopApp()
  ? undefined
  : { ...defaultCapabilities, ...readCapabilityOverrides() };

/** The cached capabilities, when an answer is already known. */
export function cachedCapabilities(): Capabilities | undefined {
  return capabilityCache;
}

/**
 * The capabilities, asking the host on first use. A refusal is remembered as
 * the defaults for the page's life; concurrent first calls each ask.
 */
export async function getCapabilities(): Promise<Capabilities> {
  if (capabilityCache) return capabilityCache;
  let answer: Capabilities;
  try {
    answer = await native.getCapabilities();
  } catch {
    answer = { ...defaultCapabilities };
  }
  capabilityCache = answer;
  return answer;
}
