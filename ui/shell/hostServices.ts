// Typed wrappers of the shell's application, dialog, opener, window, updater,
// process and resources services. Every call passes the host's permission table; a
// refusal arrives as the rejection sentence.
import { invoke, listen, type Unlisten } from "./hostBridge";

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
/** The event by which the host reports a new size of the main window. */
export const resizedEvent = "window://resized";

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export interface OpenDialogOptions {
  title?: string;
  /** Pick folders instead of files. */
  directory?: boolean;
  multiple?: boolean;
  defaultPath?: string;
  filters?: DialogFilter[];
}

export interface SaveDialogOptions {
  title?: string;
  defaultPath?: string;
  filters?: DialogFilter[];
}

export const hostApp = {
  /** The application version of the configuration table. */
  version: () => invoke<string>("service:app|version"),
};

export const hostDialog = {
  /** The picked path (a list with `multiple`), or null when the user cancels. */
  open: (options: OpenDialogOptions) => invoke<string | string[] | null>("service:dialog|open", { ...options }),
  /** The chosen path, or null when the user cancels. */
  save: (options: SaveDialogOptions) => invoke<string | null>("service:dialog|save", { ...options }),
};

export const hostOpener = {
  openUrl: (url: string) => invoke<null>("service:opener|open_url", { url }),
  openPath: (path: string) => invoke<null>("service:opener|open_path", { path }),
};

export const hostWindow = {
  onCloseRequested: (handler: () => void | Promise<void>): Promise<Unlisten> =>
    listen<unknown>(closeRequestedEvent, () => void handler()),
  onResized: (handler: () => void): Promise<Unlisten> => listen<unknown>(resizedEvent, () => handler()),
  isFullscreen: () => invoke<boolean>("service:window|is_fullscreen", { label: "main" }),
  startDragging: () => invoke<null>("service:window|start_dragging", { label: "main" }),
  toggleMaximize: () => invoke<null>("service:window|internal_toggle_maximize", { label: "main" }),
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
