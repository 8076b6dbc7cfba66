// Stand-in services for the root view's tests: a settings store in memory,
// recorded calls, and hooks to deliver the events the page listens to.
import { vi } from "vitest";
import type { NotebookFs } from "../../notebook";
import { defaultSettings, type Settings, type TaskActivity, type UpdateCheckResult } from "../../shell";
import { MemoryStorage } from "../../shell/testing/memoryStorage";
import type { NotebookIndexLike, SourcesSummary } from "../neighbours";
import type { RootServices } from "../services";

export interface FakeRootWorld {
  services: RootServices;
  storage: MemoryStorage;
  saved(): Settings;
  /** Delivers a host event to the page's listeners. */
  emit(event: string): void;
  /** Announces a task change, as the today panel would. */
  taskActivity(): void;
  updateResults: UpdateCheckResult[];
  /** The next answers of the source refresh; a rejection when an entry is an Error. */
  refreshAnswers: (SourcesSummary | undefined | Error)[];
  notebookIndex: { priorityProjects: Set<string>; suppressedProjects: Set<string> };
}

export function fakeRootServices(change: Partial<Settings> = {}, now = new Date(2025, 5, 10, 9, 30)): FakeRootWorld {
  let saved = { ...defaultSettings, ...change } as Settings;
  const storage = new MemoryStorage();
  const listeners = new Map<string, Set<() => void>>();
  const activity = new Set<(record: TaskActivity) => void>();
  const updateResults: UpdateCheckResult[] = [];
  const refreshAnswers: (SourcesSummary | undefined | Error)[] = [];
  const notebookIndex = { priorityProjects: new Set<string>(), suppressedProjects: new Set<string>() };
  const fs = {} as NotebookFs;

  const services: RootServices = {
    getSettings: () => ({ ...saved }),
    saveSettings: vi.fn((patch: Partial<Settings>) => {
      saved = { ...saved, ...patch };
    }),
    applyTheme: vi.fn(),
    storage: () => storage,
    now: () => now,
    notebookFs: vi.fn(() => fs),
    defaultNotebookHome: vi.fn(async () => "/home/ann/Documents/Orvel"),
    ensureNotebookScaffold: vi.fn(async () => []),
    habitStreak: vi.fn(async () => 3),
    listNotebookFiles: vi.fn(async () => []),
    createNotebookIndex: vi.fn((): NotebookIndexLike => ({
      build: async () => {},
      priorityProjects: notebookIndex.priorityProjects,
      suppressedProjects: notebookIndex.suppressedProjects,
    })),
    startAutoSync: vi.fn(() => () => {}),
    scheduleAutoSync: vi.fn(),
    onSyncPulled: vi.fn(() => () => {}),
    onTaskActivity: vi.fn((listener: (record: TaskActivity) => void) => {
      activity.add(listener);
      return () => activity.delete(listener);
    }),
    refreshSources: vi.fn(async () => {
      const answer = refreshAnswers.shift();
      if (answer instanceof Error) throw answer;
      return answer;
    }),
    trackLaunch: vi.fn(),
    trackDailyHeartbeat: vi.fn(),
    installErrorReporting: vi.fn(() => () => {}),
    trackEvent: vi.fn(),
    checkForUpdate: vi.fn(async () => updateResults.shift() ?? { status: "none" as const }),
    isDesktopApp: () => true,
    listen: vi.fn(async (event: string, handler: () => void) => {
      const set = listeners.get(event) ?? new Set();
      listeners.set(event, set);
      set.add(handler);
      return () => set.delete(handler);
    }),
    isFullscreen: vi.fn(async () => false),
    onResized: vi.fn(async () => () => {}),
    startDragging: vi.fn(async () => null),
  };

  return {
    services,
    storage,
    saved: () => saved,
    emit: (event) => listeners.get(event)?.forEach((handler) => handler()),
    taskActivity: () =>
      activity.forEach((listener) => listener({ kind: "done", surface: "today-panel", text: "A task", at: "" })),
    updateResults,
    refreshAnswers,
    notebookIndex,
  };
}
