import { describe, expect, it } from "vitest";
import type { NotebookTask } from "../notebook";
import {
  escapeWorkspace,
  initialLayout,
  navigateTo,
  openSearchResult,
  overlayOpen,
  surfaceOpen,
  type LayoutState,
  type NavView,
} from "./layout";
import type { SearchSurface } from "./neighbours";

const at = (change: Partial<LayoutState> = {}): LayoutState => ({ ...initialLayout, ...change });
const browsing = { kind: "browse", note: null } as const;
const note = { path: "/home/u/Documents/Orvel/Journal/2025-01-01.md", name: "2025-01-01.md" };
const task = { text: "Write the report", path: "/n/Projects/a.md", line: 3 } as NotebookTask;

function visible(state: LayoutState) {
  return { activeNav: state.activeNav, panelOpen: state.panelOpen, workspace: state.workspaceMode?.kind ?? null };
}

describe("navigateTo", () => {
  it.each<[string, Partial<LayoutState>, NavView[], ReturnType<typeof visible>]>([
    ["Today from the start opens its panel", {}, ["today"], { activeNav: "today", panelOpen: true, workspace: null }],
    ["Today twice closes it again", {}, ["today", "today"], { activeNav: "today", panelOpen: false, workspace: null }],
    ["Week switches the open panel", {}, ["today", "week"], { activeNav: "week", panelOpen: true, workspace: null }],
    ["Journal opens the workspace", {}, ["journal"], { activeNav: "journal", panelOpen: false, workspace: "browse" }],
    [
      "Journal twice closes it",
      {},
      ["journal", "journal"],
      { activeNav: "journal", panelOpen: false, workspace: null },
    ],
    [
      "Today with the workspace open closes it and opens the panel",
      { workspaceMode: browsing, activeNav: "journal" },
      ["today"],
      { activeNav: "today", panelOpen: true, workspace: null },
    ],
    [
      "Journal closes an open panel",
      { panelOpen: true, activeNav: "mind" },
      ["journal"],
      { activeNav: "journal", panelOpen: false, workspace: "browse" },
    ],
  ])("%s", (_name, start, views, expected) => {
    const end = views.reduce(navigateTo, at(start));
    expect(visible(end)).toEqual(expected);
  });

  it("highlights nothing once neither the panel nor the workspace is open", () => {
    const end = [navigateTo, navigateTo].reduce((state, step) => step(state, "journal"), at());
    expect(surfaceOpen(end)).toBe(false);
    expect(end.activeNav).toBe("journal");
  });
});

describe("openSearchResult", () => {
  it("opens a note in the workspace and forgets a task to reveal", () => {
    const end = openSearchResult(at({ searchOpen: true, panelOpen: true, revealTask: task }), {
      doc: { note, surface: "journal" },
    });
    expect(end).toMatchObject({
      searchOpen: false,
      panelOpen: false,
      revealTask: null,
      activeNav: "journal",
      workspaceMode: { kind: "browse", note },
    });
  });

  it.each<[SearchSurface, NavView]>([
    ["tasks", "today"],
    ["today", "today"],
    ["week", "week"],
    ["mind", "mind"],
  ])("a result of the surface %s opens the %s panel and reveals its task", (surface, view) => {
    const end = openSearchResult(at({ searchOpen: true, workspaceMode: browsing }), {
      doc: { note: null, surface },
      task,
    });
    expect(end).toMatchObject({ searchOpen: false, workspaceMode: null, activeNav: view, panelOpen: true });
    expect(end.revealTask).toBe(task);
  });
});

describe("escapeWorkspace", () => {
  it("returns from composing to browsing, then leaves", () => {
    const composing = at({ workspaceMode: { kind: "compose", seed: "# Pasted" } });
    const once = escapeWorkspace(composing);
    expect(once.workspaceMode).toEqual({ kind: "browse", note: null });
    expect(escapeWorkspace(once).workspaceMode).toBeNull();
  });
});

describe("overlayOpen", () => {
  it.each(["dailySetupOpen", "companionsOpen", "settingsOpen", "shortcutsOpen", "searchOpen"] as const)(
    "counts %s, but not the panel or the workspace",
    (flag) => {
      expect(overlayOpen(at({ [flag]: true }))).toBe(true);
      expect(overlayOpen(at({ panelOpen: true, workspaceMode: browsing }))).toBe(false);
    },
  );
});
