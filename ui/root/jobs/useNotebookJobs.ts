// The root view's notebook jobs: the notebook home and its scaffold at start,
// the habit streak and the relevance index whenever the notebook may have
// changed. Each ignores its own failures and keeps the previous state.
import { useEffect, useRef, useState, type Dispatch, type SetStateAction } from "react";
import type { Settings } from "../../shell";
import type { FocusSignal, NotebookIndexLike } from "../neighbours";
import type { RootServices } from "../services";

/** Fills an empty notebook home with the default one, then ensures the scaffold; once per start. */
export function useNotebookHome(
  services: RootServices,
  settings: Settings,
  setSettings: Dispatch<SetStateAction<Settings>>,
): void {
  const initialHome = useRef(settings.orvelHome);
  useEffect(() => {
    let mounted = true;
    void (async () => {
      let home = initialHome.current;
      if (!home) {
        home = await services.defaultNotebookHome();
        services.saveSettings({ orvelHome: home });
        const chosen = home;
        if (mounted) setSettings((current) => ({ ...current, orvelHome: chosen }));
      }
      await services.ensureNotebookScaffold(services.notebookFs(home), home);
    })().catch(() => {});
    return () => {
      mounted = false;
    };
  }, [services, setSettings]);
}

export function useHabitStreak(services: RootServices, settings: Settings, notebookVersion: number): number {
  const [streak, setStreak] = useState(0);
  const { orvelHome, habitGoal } = settings;
  useEffect(() => {
    if (!orvelHome || !habitGoal) return;
    let current = true;
    services
      .habitStreak(services.notebookFs(orvelHome), orvelHome)
      .then((days) => {
        if (current) setStreak(days);
      })
      .catch(() => {
        if (current) setStreak(0);
      });
    return () => {
      current = false;
    };
  }, [services, orvelHome, habitGoal, notebookVersion]);
  return streak;
}

const emptyFocus: FocusSignal = { project: null, mode: null, boostTags: [], suppressProjects: [], reason: null };

/**
 * Rebuilds the index over every note on each change; only the newest build's
 * result is kept. Projects found in it steer the focus signal.
 */
export function useNotebookIndex(
  services: RootServices,
  settings: Settings,
  notebookVersion: number,
  setFocusSignal: Dispatch<SetStateAction<FocusSignal | null>>,
): NotebookIndexLike | null {
  const [index, setIndex] = useState<NotebookIndexLike | null>(null);
  const newestBuild = useRef(0);
  const { orvelHome, externalNotebookPath } = settings;
  useEffect(() => {
    // The same roots as notebookRoots of the record, from the two fields that start a build.
    const roots = [orvelHome, externalNotebookPath].filter((root) => root !== "");
    if (roots.length === 0) return;
    const build = ++newestBuild.current;
    void (async () => {
      const fs = services.notebookFs(orvelHome || roots[0] || "");
      const files = await services.listNotebookFiles(fs, roots);
      const built = services.createNotebookIndex();
      await built.build(orvelHome, files);
      if (build !== newestBuild.current) return;
      setIndex(built);
      if (built.priorityProjects.size > 0 || built.suppressedProjects.size > 0) {
        setFocusSignal((signal) => ({
          ...(signal ?? emptyFocus),
          boostTags: [...built.priorityProjects],
          suppressProjects: [...built.suppressedProjects],
        }));
      }
    })().catch(() => {});
  }, [services, orvelHome, externalNotebookPath, notebookVersion, setFocusSignal]);
  return index;
}
