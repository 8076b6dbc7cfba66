// The shell's public functions for the rest of the web UI. Nothing here
// imports React; the hook and the shortcut sheet come from ./views.
export { invoke, listen, isDesktopApp, type Unlisten } from "./bridge";
export { hostFs, hostPath, type DirEntry, type BaseDirectory } from "./hostFs";
export {
  hostApp,
  hostDialog,
  hostOpener,
  hostWindow,
  hostUpdater,
  hostProcess,
  hostResources,
  closeRequestedEvent,
  resizedEvent,
  type HostUpdateInfo,
  type OpenDialogOptions,
  type SaveDialogOptions,
} from "./hostServices";
export { native, keychain, secretFields, type SecretField } from "./nativeCommands";
export { buildSettings, overrideBuildSettings, type BuildSettings } from "./buildSettings";
export { appLog, type LogLevel } from "./log";
export { isoNow, localDate } from "./time";
export * from "./taskActivity";
export * from "./capabilities";
export * from "./settings";
export * from "./shortcuts";
export * from "./themes";
export * from "./telemetry";
export * from "./accountService";
export * from "./updates";
export * from "./browserRoster";
