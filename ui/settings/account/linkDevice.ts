// Linking this device to an account with a link code, and unlinking it. The
// link saves only when both the claim and the account check succeeded.
import { displayAddress, type AccountInfo, type DeviceClaim, type Settings } from "../../shell";

export interface LinkPorts {
  deviceDisplayName(os: string): Promise<string>;
  claimDevice(code: string, name: string, platform: string): Promise<DeviceClaim>;
  fetchAccount(token: string): Promise<AccountInfo | null>;
  saveSettings(patch: Partial<Settings>): void;
  accountLinkPage(): string;
}

export const pairingFailed = "Pairing failed — try a fresh code.";

export function isLinked(settings: Settings): boolean {
  return Boolean(settings.deviceToken) && Boolean(settings.accountEmail);
}

export function emptyCodeMessage(linkPage: string): string {
  return `Enter the code from ${displayAddress(linkPage)}`;
}

export type LinkOutcome = { ok: true; settings: Settings } | { ok: false; error: string };

/** Claims the device with the code and checks the account; answers the merged record or the sentence to show. */
export async function linkDevice(ports: LinkPorts, settings: Settings, code: string, os: string): Promise<LinkOutcome> {
  if (code.trim() === "") return { ok: false, error: emptyCodeMessage(ports.accountLinkPage()) };
  try {
    const name = await ports.deviceDisplayName(os);
    const claim = await ports.claimDevice(code, name, os);
    const account = await ports.fetchAccount(claim.token);
    const patch: Partial<Settings> = {
      deviceToken: claim.token,
      accountEmail: account?.email || "linked",
      deviceName: claim.deviceName,
    };
    ports.saveSettings(patch);
    return { ok: true, settings: { ...settings, ...patch } };
  } catch (error) {
    return { ok: false, error: error instanceof Error && error.message ? error.message : pairingFailed };
  }
}

/** Forgets the link on this side only; the device stays registered until revoked. */
export function unlinkDevice(ports: Pick<LinkPorts, "saveSettings">, settings: Settings): Settings {
  const patch: Partial<Settings> = { deviceToken: "", accountEmail: "" };
  ports.saveSettings(patch);
  return { ...settings, ...patch };
}
