// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultSettings, type Settings, type StagedUpdate } from "../../shell";
import { defaultRootServices, RootServicesContext } from "../services";
import { Sidebar, type SidebarProps } from "./Sidebar";

afterEach(cleanup);

const custom = {
  "c0ffee00-0000-4000-8000-000000000001": { id: "c0ffee00-0000-4000-8000-000000000001", name: "Pip" },
};

function renderSidebar(change: Partial<SidebarProps> = {}, settingsChange: Partial<Settings> = {}) {
  const saveSettings = vi.fn();
  const props: SidebarProps = {
    settings: { ...defaultSettings, ...settingsChange } as Settings,
    companion: "journal",
    onSelectCompanion: vi.fn(),
    onOpenSettings: vi.fn(),
    activeNav: "today",
    surfaceOpen: false,
    onNavChange: vi.fn(),
    onSetupDay: vi.fn(),
    onOpenSearch: vi.fn(),
    habitGoal: "",
    habitStreak: 0,
    updateNotice: null,
    onDismissUpdate: vi.fn(),
    onSettingsPatch: vi.fn(),
    ...change,
  };
  render(
    <RootServicesContext.Provider value={{ ...defaultRootServices, saveSettings }}>
      <Sidebar {...props} />
    </RootServicesContext.Provider>,
  );
  return { props, saveSettings };
}

const companionList = () => screen.getAllByRole("listitem", { hidden: true });
const nameIn = (element: HTMLElement) => element.querySelector(".companion-name")?.textContent;
const shownCompanions = () =>
  companionList()
    .filter((item) => item.getAttribute("aria-hidden") !== "true")
    .map(nameIn);

describe("Sidebar", () => {
  it("lists the six views in order, with the Today tooltip", () => {
    renderSidebar();
    const nav = screen.getByRole("navigation", { name: "Notebook views" });
    const entries = within(nav).getAllByRole("button");
    expect(entries.map((entry) => entry.textContent)).toEqual([
      "Today",
      "Week",
      "Projects",
      "Journal",
      "Mind",
      "Insights",
    ]);
    expect(entries.map((entry) => entry.getAttribute("title"))).toEqual([
      "Today (Ctrl+J)",
      null,
      null,
      null,
      null,
      null,
    ]);
  });

  it("names the search button and shows its shortcuts", () => {
    renderSidebar();
    const search = screen.getByRole("button", { name: "Search your notebook" });
    expect(search.getAttribute("title")).toBe("Search your notebook (Ctrl+K / Ctrl+F)");
    expect(within(search).getByText("Ctrl+K")).toBeTruthy();
  });

  it.each<[string, string, Partial<Settings>, string[], (string | null)[]]>([
    [
      "three companions",
      "journal",
      {},
      ["Orvel", "Zaza", "Ruru"],
      ["Orvel (Ctrl+1)", "Zaza (Ctrl+2)", "Ruru (Ctrl+3)"],
    ],
    [
      "a planner voice in the first slot",
      "zodov",
      {},
      ["Zodov", "Zaza", "Ruru"],
      ["Zodov (Ctrl+1)", "Zaza (Ctrl+2)", "Ruru (Ctrl+3)"],
    ],
    [
      "a custom fourth without a shortcut",
      "doll",
      { customCompanions: custom } as Partial<Settings>,
      ["Orvel", "Zaza", "Ruru", "Pip"],
      ["Orvel (Ctrl+1)", "Zaza (Ctrl+2)", "Ruru (Ctrl+3)", "Pip"],
    ],
  ])("lists %s with their tooltips", (_name, companion, settings, names, tooltips) => {
    renderSidebar({ companion }, settings);
    const buttons = companionList().map((item) => within(item).getByRole("button"));
    expect(buttons.map(nameIn)).toEqual(names);
    expect(buttons.map((button) => button.getAttribute("title"))).toEqual(tooltips);
  });

  it.each<[string, Partial<Settings>, boolean]>([
    ["missing", {}, false],
    ["false", { companionListCollapsed: false }, false],
    ["a truthy non-boolean", { companionListCollapsed: "yes" as unknown as boolean }, false],
    ["true", { companionListCollapsed: true }, true],
  ])("with companionListCollapsed %s the list collapses: %s", (_name, settings, collapsed) => {
    renderSidebar({ companion: "ruru" }, settings);
    expect(screen.getByRole("button", { name: "Toggle companion list" }).getAttribute("aria-expanded")).toBe(
      String(!collapsed),
    );
    expect(shownCompanions()).toEqual(collapsed ? ["Ruru"] : ["Orvel", "Zaza", "Ruru"]);
  });

  it("keeps a selected custom companion visible when collapsed, and the hidden ones out of reach", () => {
    renderSidebar({ companion: "c0ffee00-0000-4000-8000-000000000001" }, {
      companionListCollapsed: true,
      customCompanions: custom,
    } as Partial<Settings>);
    expect(shownCompanions()).toEqual(["Pip"]);
    const hidden = companionList().filter((item) => item.getAttribute("aria-hidden") === "true");
    expect(hidden).toHaveLength(3);
    for (const item of hidden) expect(item.querySelector("[inert]")).not.toBeNull();
  });

  it("saves the flipped collapse switch and hands the same patch to the root", () => {
    const { props, saveSettings } = renderSidebar({}, { companionListCollapsed: true });
    fireEvent.click(screen.getByRole("button", { name: "Toggle companion list" }));
    expect(saveSettings).toHaveBeenCalledWith({ companionListCollapsed: false });
    expect(props.onSettingsPatch).toHaveBeenCalledWith({ companionListCollapsed: false });
  });

  it.each<[boolean, string | null]>([
    [true, "page"],
    [false, null],
  ])("highlights the active view only while a surface is open (%s)", (surfaceOpen, current) => {
    renderSidebar({ activeNav: "week", surfaceOpen });
    expect(screen.getByRole("button", { name: "Week" }).getAttribute("aria-current")).toBe(current);
    expect(screen.getByRole("button", { name: "Today" }).getAttribute("aria-current")).toBeNull();
  });

  it("hands clicks back to the root", () => {
    const { props } = renderSidebar();
    fireEvent.click(screen.getByRole("button", { name: "Journal" }));
    fireEvent.click(screen.getByRole("button", { name: "Set up my day" }));
    fireEvent.click(screen.getByRole("button", { name: "Companions" }));
    fireEvent.click(screen.getByRole("button", { name: /^Zaza/ }));
    expect(props.onNavChange).toHaveBeenCalledWith("journal");
    expect(props.onSetupDay).toHaveBeenCalledOnce();
    expect(props.onOpenSettings).toHaveBeenCalledOnce();
    expect(props.onSelectCompanion).toHaveBeenCalledWith("doll");
  });

  it.each<[string, Partial<SidebarProps>, Partial<Settings>, string[], string[]]>([
    ["no goals show no cards", { habitStreak: 4 }, {}, [], ["North star", "Working toward"]],
    ["a goal shows the north star", {}, { longTermGoal: "Ship the book" }, ["Ship the book"], ["Working toward"]],
    ["a streak of 0 shows no streak line", { habitGoal: "Run" }, {}, ["Run"], ["day streak"]],
    ["a streak shows its line", { habitGoal: "Run", habitStreak: 4 }, {}, ["Run", "day streak"], []],
  ])("%s", (_name, props, settings, present, absent) => {
    renderSidebar(props, settings);
    for (const text of present) expect(screen.queryByText(text, { exact: false })).not.toBeNull();
    for (const text of absent) expect(screen.queryByText(text, { exact: false })).toBeNull();
  });

  it("offers a staged update and its dismissal", () => {
    const update: StagedUpdate = { version: "0.3.0", apply: vi.fn(async () => {}) };
    const { props } = renderSidebar({ updateNotice: update });
    expect(screen.getByText("Update 0.3.0 ready — restart to apply")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Restart now" }));
    fireEvent.click(screen.getByRole("button", { name: "Dismiss update notice" }));
    expect(update.apply).toHaveBeenCalledOnce();
    expect(props.onDismissUpdate).toHaveBeenCalledOnce();
  });
});
