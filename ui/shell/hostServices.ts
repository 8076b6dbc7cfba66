// Typed wrappers of the shell's application, opener, window, updater, process
// and resources services. Every call passes the host's permission table; a
// refusal arrives as the rejection sentence.
import { invoke, listen, type Unlisten } from "./bridge";

/** What the updater service answers when the manifest offers a newer version. */
export interface HostUpdateInfo {
  /** The handle's resource id, passed back to download, install and close. */
  rid: number;
  version: string;
  currentVersion?: string;
  date?: string | null;
  body?: string | null;
}

/** The event by which the host reports a close request of the main window (the host then hides it). */
export const closeRequestedEvent = "window://close-requested";

export const hostApp = {
  /** The application version of the configuration table. */
  version: () => invoke<string>("service:app|version"),
};

export const hostOpener = {
  openUrl: (url: string) => invoke<null>("service:opener|open_url", { url }),
};

export const hostWindow = {
  onCloseRequested: (handler: () => void | Promise<void>): Promise<Unlisten> =>
    listen<unknown>(closeRequestedEvent, () => void handler()),
};

export const hostUpdater = {
  /** Null when the manifest offers no newer version; the service compares the versions. */
  check: () => invoke<HostUpdateInfo | null>("service:updater|check", {}),
  /** Fetches the update and verifies its signature; the bytes stay with the handle. */
  download: (rid: number) => invoke<null>("service:updater|download", { rid }),
  install: (rid: number) => invoke<null>("service:updater|install", { rid }),
};

export const hostProcess = {
  restart: () => invoke<null>("service:process|restart"),
};

export const hostResources = {
  close: (rid: number) => invoke<null>("service:resources|close", { rid }),
};
