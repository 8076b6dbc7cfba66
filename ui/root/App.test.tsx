// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Settings } from "../shell";
import { defaultSettingsServices, SettingsServicesContext } from "../settings";
import { App } from "./App";
import { dailySetupLastKey } from "./dailySetup";
import type { SourcesSummary } from "./neighbours";
import { RootServicesContext, trayDailySetupEvent } from "./services";
import { fakeRootServices, type FakeRootWorld } from "./testing/fakeRootServices";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

// 09:30 on 10 June 2025, local time: the logical day is the calendar day.
const today = "2025-06-10";
const ready: Partial<Settings> = { onboardingComplete: true, orvelHome: "/home/ann/Documents/Orvel" };

async function start(change: Partial<Settings> = ready, arrange: (world: FakeRootWorld) => void = () => {}) {
  const world = fakeRootServices(change);
  arrange(world);
  const settingsServices = {
    ...defaultSettingsServices,
    getSettings: world.services.getSettings,
    saveSettings: world.services.saveSettings,
    applyTheme: vi.fn(),
    trackEvent: vi.fn(),
  };
  await act(async () => {
    render(
      <RootServicesContext.Provider value={world.services}>
        <SettingsServicesContext.Provider value={settingsServices}>
          <App />
        </SettingsServicesContext.Provider>
      </RootServicesContext.Provider>,
    );
  });
  return world;
}

const shown = (view: string) => document.querySelector(`[data-placeholder="${view}"]`);
const panelView = () => shown("NotebookPanel")?.getAttribute("data-detail") ?? null;
const ctrl = (key: string) => act(() => void fireEvent.keyDown(window, { key, ctrlKey: true }));
const escape = () => act(() => void fireEvent.keyDown(window, { key: "Escape" }));
const afterToday = (world: FakeRootWorld) => world.storage.setItem(dailySetupLastKey, today);

describe("the first start", () => {
  it("saves the default notebook home and lays out its scaffold while the onboarding is shown", async () => {
    const world = await start({});
    expect(shown("Onboarding")).not.toBeNull();
    expect(world.services.saveSettings).toHaveBeenCalledWith({ orvelHome: "/home/ann/Documents/Orvel" });
    expect(world.services.ensureNotebookScaffold).toHaveBeenCalledWith(expect.anything(), "/home/ann/Documents/Orvel");
    expect(world.services.startAutoSync).toHaveBeenCalledOnce();
    expect(world.services.trackLaunch).toHaveBeenCalledOnce();
  });

  it("acts on no shortcut during the onboarding, and opens the daily setup right after it", async () => {
    const world = await start({});
    await ctrl(",");
    expect(shown("Onboarding")).not.toBeNull();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Finish onboarding" })));
    expect(shown("ChatView")).not.toBeNull();
    expect(shown("DailySetupOverlay")).not.toBeNull();
    expect(world.storage.getItem(dailySetupLastKey)).toBe(today);
    expect(world.services.trackEvent).toHaveBeenCalledWith("feature_used", { feature: "daily_setup" });
  });
});

describe("the daily setup", () => {
  it("does not open by itself twice on one logical day", async () => {
    await start(ready, afterToday);
    expect(shown("DailySetupOverlay")).toBeNull();
  });

  it("opens on the tray's request, also when it is open already, recording the day each time", async () => {
    const world = await start(ready, afterToday);
    await act(async () => world.emit(trayDailySetupEvent));
    await act(async () => world.emit(trayDailySetupEvent));
    expect(shown("DailySetupOverlay")).not.toBeNull();
    expect(world.services.trackEvent).toHaveBeenCalledTimes(2);
  });

  it("offers itself in the chat when the day turned while the window stayed open", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "setTimeout", "clearTimeout"] });
    const world = await start(ready, afterToday);
    const stale = () => shown("ChatView")?.getAttribute("data-daily-setup-stale");
    await act(async () => vi.advanceTimersByTimeAsync(15 * 60_000));
    expect(stale()).toBe("false");
    // The day the setup last ran is now an earlier one, as after 04:00 of the next day.
    world.storage.setItem(dailySetupLastKey, "2025-06-09");
    await act(async () => vi.advanceTimersByTimeAsync(15 * 60_000));
    expect(stale()).toBe("true");
    expect(shown("DailySetupOverlay")).toBeNull();
  });
});

describe("keyboard shortcuts", () => {
  it("toggles the Today panel with Ctrl+J, and closes the workspace on the way", async () => {
    await start(ready, afterToday);
    await ctrl("j");
    expect(panelView()).toBe("today");
    await ctrl("j");
    expect(panelView()).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Journal" }));
    expect(shown("NotebookWorkspace")).not.toBeNull();
    await ctrl("j");
    expect(shown("NotebookWorkspace")).toBeNull();
    expect(panelView()).toBe("today");
  });

  it.each<[string, string, string]>([
    ["Ctrl+, opens the settings window", ",", "Settings"],
    ["Ctrl+K opens the search", "k", "Search your notebook"],
    ["Ctrl+/ opens the shortcut sheet", "/", "Keyboard shortcuts"],
  ])("%s, and Escape closes it", async (_name, key, title) => {
    await start(ready, afterToday);
    await ctrl(key);
    expect(screen.getByRole("dialog", { name: title })).toBeTruthy();
    await escape();
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("does nothing while an overlay is open", async () => {
    await start(ready, afterToday);
    await ctrl("k");
    await ctrl(",");
    await ctrl("j");
    expect(screen.getAllByRole("dialog").map((dialog) => dialog.getAttribute("aria-label"))).toEqual([
      "Search your notebook",
    ]);
    expect(panelView()).toBeNull();
  });

  it("selects companions by position and colours the window with them", async () => {
    await start(ready, afterToday);
    await ctrl("3");
    expect(document.documentElement.getAttribute("data-companion")).toBe("ruru");
    expect(document.documentElement.style.getPropertyValue("--companion-primary")).toBe("#5B4B9E");
  });

  it("closes a browsing workspace on Escape", async () => {
    await start(ready, afterToday);
    fireEvent.click(screen.getByRole("button", { name: "Journal" }));
    await escape();
    expect(shown("NotebookWorkspace")).toBeNull();
  });
});

describe("companion colours", () => {
  it("removes the colour properties for a custom companion without colours", async () => {
    const id = "c0ffee00-0000-4000-8000-000000000001";
    await start({ ...ready, customCompanions: { [id]: { id, name: "Pip" } } } as Partial<Settings>, afterToday);
    expect(document.documentElement.style.getPropertyValue("--companion-primary")).toBe("#B52020");
    fireEvent.click(screen.getByRole("button", { name: "Pip" }));
    expect(document.documentElement.getAttribute("data-companion")).toBe("custom");
    expect(document.documentElement.style.getPropertyValue("--companion-primary")).toBe("");
  });
});

describe("notebook changes", () => {
  it("raise the version: a sync is scheduled and the habit streak counted again", async () => {
    const world = await start({ ...ready, habitGoal: "Run" }, afterToday);
    expect(world.services.scheduleAutoSync).not.toHaveBeenCalled();
    expect(screen.getByText("3")).toBeTruthy();
    vi.mocked(world.services.habitStreak).mockResolvedValue(4);
    await act(async () => world.taskActivity());
    expect(world.services.scheduleAutoSync).toHaveBeenCalledOnce();
    expect(screen.getByText("4")).toBeTruthy();
    expect(world.services.listNotebookFiles).toHaveBeenCalledTimes(2);
  });
});

describe("update notices", () => {
  it("shows a staged update from the launch check and keeps it hidden once dismissed", async () => {
    vi.useFakeTimers({ toFake: ["setInterval", "clearInterval", "setTimeout", "clearTimeout"] });
    const apply = vi.fn(async () => {});
    const staged = { status: "staged" as const, update: { version: "0.3.0", apply } };
    const world = await start(ready, (w) => {
      afterToday(w);
      w.updateResults.push(staged, staged);
    });
    await act(async () => vi.advanceTimersByTimeAsync(8_000));
    expect(world.services.checkForUpdate).toHaveBeenCalledWith("launch");
    fireEvent.click(screen.getByRole("button", { name: "Dismiss update notice" }));
    await act(async () => vi.advanceTimersByTimeAsync(60 * 60_000));
    expect(world.services.checkForUpdate).toHaveBeenLastCalledWith("timer");
    expect(screen.queryByText("Update 0.3.0 ready — restart to apply")).toBeNull();
  });
});

describe("saving settings that switch on an Apple source", () => {
  const summary = (failedSources: SourcesSummary["failedSources"]): SourcesSummary => ({
    todayLines: [],
    reminderCount: 0,
    eventCount: 0,
    issueCount: 0,
    issueRepo: null,
    failedSources,
  });

  async function switchOnCalendar(world: FakeRootWorld) {
    await ctrl(",");
    fireEvent.click(screen.getByRole("tab", { name: "Notebook" }));
    fireEvent.click(screen.getByRole("switch", { name: /^Calendar/ }));
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save" })));
    return world;
  }

  it.each<[string, SourcesSummary | Error, boolean]>([
    ["an unreadable Calendar is named in a notice", summary(["Calendar"]), true],
    ["a failed refresh counts the Calendar as unreadable", new Error("write failed"), true],
    ["a readable Calendar gives no notice", summary([]), false],
  ])("%s", async (_name, answer, notice) => {
    const world = await start(ready, (w) => {
      afterToday(w);
      w.refreshAnswers.push(answer);
    });
    await switchOnCalendar(world);
    expect(world.services.refreshSources).toHaveBeenCalledWith(expect.objectContaining({ appleCalendarEnabled: true }));
    expect(screen.queryByRole("dialog")).toBeNull();
    const text = screen.queryByText(/^Calendar couldn't be read yet\./);
    expect(text !== null).toBe(notice);
    if (notice) {
      fireEvent.click(screen.getByRole("button", { name: "Dismiss source notice" }));
      expect(screen.queryByText(/couldn't be read yet/)).toBeNull();
    }
  });

  it("refreshes nothing on a second save with the Calendar still on", async () => {
    const world = await start({ ...ready, appleCalendarEnabled: true }, afterToday);
    await ctrl(",");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Save" })));
    expect(world.services.refreshSources).not.toHaveBeenCalled();
  });
});
