// The settings store's ports on the real page: the host's services, the
// page's local storage and events, the system keychain.
import { hostFs, hostPath } from "../hostFs";
import { hostWindow } from "../hostServices";
import { appLog } from "../log";
import { keychain } from "../nativeCommands";
import { pageStorage } from "../storage";
import type { SettingsPorts } from "./ports";

export function defaultSettingsPorts(): SettingsPorts {
  return {
    files: {
      appDataDir: () => hostPath.resolveDirectory("appData"),
      join: (...parts) => hostPath.join(...parts),
      exists: (path) => hostFs.exists(path),
      readText: (path) => hostFs.readTextFile(path),
      writeText: async (path, contents) => {
        await hostFs.writeTextFile(path, contents);
      },
      mkdir: async (path) => {
        await hostFs.mkdir(path, true);
      },
      rename: async (from, to) => {
        await hostFs.rename(from, to);
      },
    },
    keychain: {
      get: (field) => keychain.get(field),
      set: async (field, value) => {
        await keychain.set(field, value);
      },
      delete: async (field) => {
        await keychain.delete(field);
      },
    },
    storage: pageStorage,
    now: () => Date.now(),
    console,
    appLog,
    flushTriggers: {
      onBeforeUnload(handler) {
        if (typeof window === "undefined" || typeof window.addEventListener !== "function") return false;
        window.addEventListener("beforeunload", handler);
        return true;
      },
      onCloseRequested(handler) {
        hostWindow.onCloseRequested(handler).catch(() => {});
      },
    },
  };
}
