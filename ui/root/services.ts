// Everything the root view calls outside itself, gathered in one record so
// that the view's tests can hand it stand-ins. The page uses the defaults.
import { createContext, useContext } from "react";
import {
  ensureNotebookScaffold,
  habitStreak,
  listNotebookFiles,
  notebookFileAccess,
  resolveDefaultNotebookHome,
  type NoteFile,
  type NotebookFs,
} from "../notebook";
import {
  applyTheme,
  getSettings,
  hostWindow,
  installErrorReporting,
  isDesktopApp,
  listen,
  onTaskActivity,
  saveSettings,
  trackDailyHeartbeat,
  trackEvent,
  trackLaunch,
  updateChecker,
  type Settings,
  type TaskActivityListener,
  type Unlisten,
  type UpdateCheckReason,
  type UpdateCheckResult,
} from "../shell";
import { pageStorage } from "../shell/storage";
import {
  createNotebookIndex,
  onSyncPulled,
  refreshSources,
  scheduleAutoSync,
  startAutoSync,
  type NotebookIndexLike,
  type SourcesSummary,
} from "./neighbours";

export const trayDailySetupEvent = "tray://run-daily-setup";

export interface RootServices {
  getSettings(): Settings;
  saveSettings(patch: Partial<Settings>): void;
  applyTheme(id: string): void;
  storage(): Storage | undefined;
  now(): Date;

  notebookFs(root: string): NotebookFs;
  defaultNotebookHome(): Promise<string>;
  ensureNotebookScaffold(fs: NotebookFs, home: string): Promise<unknown>;
  habitStreak(fs: NotebookFs, home: string): Promise<number>;
  listNotebookFiles(fs: NotebookFs, roots: readonly string[]): Promise<NoteFile[]>;
  createNotebookIndex(): NotebookIndexLike;

  startAutoSync(): () => void;
  scheduleAutoSync(): void;
  onSyncPulled(listener: () => void): () => void;
  onTaskActivity(listener: TaskActivityListener): () => void;
  refreshSources(settings: Settings): Promise<SourcesSummary | undefined>;

  trackLaunch(): void;
  trackDailyHeartbeat(): void;
  installErrorReporting(): () => void;
  trackEvent(event: string, properties?: Record<string, unknown>): void;
  checkForUpdate(reason: UpdateCheckReason): Promise<UpdateCheckResult>;

  /** Inside the desktop shell only: the tray, the window's full-screen state and dragging. */
  isDesktopApp(): boolean;
  listen(event: string, handler: () => void): Promise<Unlisten>;
  isFullscreen(): Promise<boolean>;
  onResized(handler: () => void): Promise<Unlisten>;
  startDragging(): Promise<unknown>;
}

export const defaultRootServices: RootServices = {
  getSettings,
  saveSettings,
  applyTheme: (id) => void applyTheme(id),
  storage: pageStorage,
  now: () => new Date(),

  notebookFs: notebookFileAccess,
  defaultNotebookHome: resolveDefaultNotebookHome,
  ensureNotebookScaffold: (fs, home) => ensureNotebookScaffold(fs, home),
  habitStreak: (fs, home) => habitStreak(fs, home),
  listNotebookFiles: (fs, roots) => listNotebookFiles(fs, roots),
  createNotebookIndex,

  startAutoSync,
  scheduleAutoSync,
  onSyncPulled,
  onTaskActivity,
  refreshSources,

  trackLaunch,
  trackDailyHeartbeat,
  installErrorReporting: () => installErrorReporting(),
  trackEvent: (event, properties) => trackEvent(event, properties),
  checkForUpdate: (reason) => updateChecker.check(reason),

  isDesktopApp,
  listen: (event, handler) => listen<unknown>(event, () => handler()),
  isFullscreen: () => hostWindow.isFullscreen(),
  onResized: (handler) => hostWindow.onResized(handler),
  startDragging: () => hostWindow.startDragging(),
};

export const RootServicesContext = createContext<RootServices>(defaultRootServices);

export function useRootServices(): RootServices {
  return useContext(RootServicesContext);
}
