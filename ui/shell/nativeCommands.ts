// Typed wrappers of the shell's own native commands. Each rejects with the
// host's failure sentence, unchanged.
import { invoke } from "./hostBridge";
import type { SecretField } from "./settings/secretFields";

export { secretFields, type SecretField } from "./settings/secretFields";

export interface Capabilities {
  appleSources: boolean;
  dictation: boolean;
  speech: boolean;
  sync: boolean;
  os: "macos" | "windows" | "other";
}

export const native = {
  appendLog: (timestamp: string, level: string, message: string) =>
    invoke<null>("append_log", { timestamp, level, message }),
  getCapabilities: () => invoke<Capabilities>("get_capabilities"),
  defaultDeviceName: () => invoke<string>("default_device_name"),
};

/** The keychain item of one secret field; null when there is none. */
export const keychain = {
  get: (field: SecretField) => invoke<string | null>("keychain_get", { field }),
  set: (field: SecretField, value: string) => invoke<null>("keychain_set", { field, value }),
  delete: (field: SecretField) => invoke<null>("keychain_delete", { field }),
};
