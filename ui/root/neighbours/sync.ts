// What the root view and the account section use of the notebook sync. The
// automatic sync belongs to the sync subsystem's web side, which does not
// exist yet: until it does, the stand-ins below start nothing and report no
// pulls. The device name and the link-code form are small enough to be whole.
import { isDesktopApp, native } from "../../shell";

/** Starts the automatic sync; answers its stopper. Nothing runs until the sync client exists. */
export function startAutoSync(): () => void {
  return () => {};
}

/** Asks for one automatic pass after a quiet time; nothing runs until the sync client exists. */
export function scheduleAutoSync(): void {}

type PulledListener = () => void;
const pulledListeners = new Set<PulledListener>();

/** Calls back after every sync that pulled or deleted files; answers the remover. */
export function onSyncPulled(listener: PulledListener): () => void {
  pulledListeners.add(listener);
  return () => {
    pulledListeners.delete(listener);
  };
}

/** The fallback device label for an operating system. */
export function defaultDeviceLabel(os: string): string {
  if (os === "macos") return "This Mac";
  if (os === "windows") return "This PC";
  return "This device";
}

/** This device's display name: the host's answer, else the fallback label; never fails. */
export async function deviceDisplayName(os: string): Promise<string> {
  if (!isDesktopApp()) return defaultDeviceLabel(os);
  try {
    const name = (await native.defaultDeviceName()).trim();
    return name !== "" ? name : defaultDeviceLabel(os);
  } catch {
    return defaultDeviceLabel(os);
  }
}

/** A link code as the field shows it: six letters and digits, upper case, "XXX-XXX". */
export function formatLinkCode(text: string): string {
  const code = text
    .toUpperCase()
    .replace(/[^A-Z0-9]/g, "")
    .slice(0, 6);
  return code.length > 3 ? `${code.slice(0, 3)}-${code.slice(3)}` : code;
}
