// Which view, panel, overlay or dialog the root view shows, and the rules
// that move between them. Pure functions over one record, so the rules can be
// checked without rendering anything.
import type { NotebookTask } from "../notebook";
import type { SearchResult, SearchSurface, WorkspaceMode } from "./neighbours";

export type NavView = "today" | "week" | "projects" | "journal" | "mind" | "insights";

/** A ritual answer handed to the chat view. */
export interface DailyReply {
  opening: string;
  reply: string;
  ritual: string;
}

export interface LayoutState {
  activeNav: NavView;
  panelOpen: boolean;
  workspaceMode: WorkspaceMode | null;
  revealTask: NotebookTask | null;
  settingsOpen: boolean;
  companionsOpen: boolean;
  dailySetupOpen: boolean;
  shortcutsOpen: boolean;
  searchOpen: boolean;
}

export const initialLayout: Readonly<LayoutState> = Object.freeze({
  activeNav: "today",
  panelOpen: false,
  workspaceMode: null,
  revealTask: null,
  settingsOpen: false,
  companionsOpen: false,
  dailySetupOpen: false,
  shortcutsOpen: false,
  searchOpen: false,
});

/** The view of the side panel that shows each kind of search result. */
export const searchSurfaceViews: Readonly<Record<SearchSurface, NavView>> = {
  journal: "journal",
  tasks: "today",
  mind: "mind",
  today: "today",
  week: "week",
};

/** Whether an overlay or dialog that disables the root's shortcuts is open. */
export function overlayOpen(state: LayoutState): boolean {
  return state.dailySetupOpen || state.companionsOpen || state.settingsOpen || state.shortcutsOpen || state.searchOpen;
}

/** The side panel or the notebook workspace is on screen. */
export function surfaceOpen(state: LayoutState): boolean {
  return state.panelOpen || state.workspaceMode !== null;
}

/**
 * The navigation rule: "journal" toggles the notebook workspace; any other
 * view closes the workspace and opens the panel on it, or closes the panel
 * when it already shows that view.
 */
export function navigateTo(state: LayoutState, view: NavView): LayoutState {
  if (view === "journal") {
    return {
      ...state,
      activeNav: "journal",
      panelOpen: false,
      workspaceMode: state.workspaceMode ? null : { kind: "browse", note: null },
    };
  }
  if (view === state.activeNav && state.panelOpen) return { ...state, workspaceMode: null, panelOpen: false };
  return { ...state, workspaceMode: null, activeNav: view, panelOpen: true };
}

/** Opens a search result: a note in the workspace, anything else in the panel with its task revealed. */
export function openSearchResult(state: LayoutState, result: SearchResult): LayoutState {
  const closed = { ...state, searchOpen: false };
  if (result.doc.note) {
    return {
      ...closed,
      revealTask: null,
      panelOpen: false,
      activeNav: "journal",
      workspaceMode: { kind: "browse", note: result.doc.note },
    };
  }
  return {
    ...closed,
    workspaceMode: null,
    revealTask: result.task ?? null,
    activeNav: searchSurfaceViews[result.doc.surface],
    panelOpen: true,
  };
}

/** Escape in the workspace: composing returns to browsing, browsing leaves it. */
export function escapeWorkspace(state: LayoutState): LayoutState {
  if (!state.workspaceMode) return state;
  const workspaceMode: WorkspaceMode | null =
    state.workspaceMode.kind === "compose" ? { kind: "browse", note: null } : null;
  return { ...state, workspaceMode };
}
