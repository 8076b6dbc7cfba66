// The root view: the one owner of the web UI's shared state (the screens'
// copy of the settings, the selected companion, notebookVersion, the open
// view, panel, overlay or dialog) and of the background jobs.
import { useCallback, useEffect, useState } from "react";
import { logicalDay, type NotebookTask } from "../notebook";
import { ShortcutsModal } from "../shell/views";
import type { Settings, StagedUpdate } from "../shell";
import { SettingsModal } from "../settings";
import { applyCompanionColours } from "./companionColours";
import { recordDailySetupDay } from "./dailySetup";
import {
  useAutoSync,
  useNotebookChangeListeners,
  useSourceRefresh,
  useTelemetryJobs,
  useUpdateChecks,
} from "./jobs/useBackgroundJobs";
import { useDailySetupJobs } from "./jobs/useDailySetupJobs";
import { useLatest } from "./jobs/useLatest";
import { useHabitStreak, useNotebookHome, useNotebookIndex } from "./jobs/useNotebookJobs";
import { useFullscreenClass, useWindowDrag } from "./jobs/useWindowChrome";
import { useRootKeyboard } from "./jobs/useRootKeyboard";
import type { RootKeyAction } from "./keyboard";
import {
  escapeWorkspace,
  initialLayout,
  navigateTo,
  openSearchResult,
  overlayOpen,
  surfaceOpen,
  type DailyReply,
  type LayoutState,
  type NavView,
} from "./layout";
import { companionEntries } from "./sidebar/companionList";
import { appleSourcesHint, newlyEnabledAppleSources, type FocusSignal, type SearchResult } from "./neighbours";
import { useRootServices } from "./services";
import { Sidebar } from "./sidebar/Sidebar";
import { SourceNotice } from "./SourceNotice";
import {
  ChatView,
  CompanionsDialog,
  DailySetupOverlay,
  NotebookPanel,
  NotebookWorkspace,
  Onboarding,
  SearchOverlay,
} from "./views";

export function App() {
  const services = useRootServices();
  const [settings, setSettings] = useState<Settings>(() => services.getSettings());
  const [companion, setCompanion] = useState("journal");
  const [notebookVersion, setNotebookVersion] = useState(0);
  const [layout, setLayout] = useState<LayoutState>(initialLayout);
  const [pendingChatTask, setPendingChatTask] = useState<NotebookTask | null>(null);
  const [pendingDailyReply, setPendingDailyReply] = useState<DailyReply | null>(null);
  const [pendingRecalibration, setPendingRecalibration] = useState(false);
  const [focusSignal, setFocusSignal] = useState<FocusSignal | null>(null);
  const [dailySetupStale, setDailySetupStale] = useState(false);
  const [updateNotice, setUpdateNotice] = useState<StagedUpdate | null>(null);
  const [updateDismissed, setUpdateDismissed] = useState(false);
  const [staleDismissedDay, setStaleDismissedDay] = useState<string | null>(null);
  const [sourceNotice, setSourceNotice] = useState<string | null>(null);

  const raiseNotebookVersion = useCallback(() => setNotebookVersion((version) => version + 1), []);

  const runDailySetup = () => {
    recordDailySetupDay(services.storage(), logicalDay(services.now()));
    setDailySetupStale(false);
    setLayout((current) => ({ ...current, dailySetupOpen: true }));
    services.trackEvent("feature_used", { feature: "daily_setup" });
  };

  const openDailyReply = (opening: string, reply: string, ritual: string) => {
    setLayout((current) => ({ ...current, panelOpen: false, dailySetupOpen: false }));
    setPendingDailyReply({ opening, reply, ritual });
    if (ritual === "weekly") services.trackEvent("feature_used", { feature: "weekly_review" });
  };

  const applySavedSettings = (next: Settings) => {
    const switchedOn = newlyEnabledAppleSources(settings, next);
    setSettings(next);
    setLayout((current) => ({ ...current, settingsOpen: false }));
    if (switchedOn.length === 0) return;
    setSourceNotice(null);
    services.refreshSources(next).then(
      (summary) => {
        if (summary) raiseNotebookVersion();
        setSourceNotice(appleSourcesHint(switchedOn, summary) ?? null);
      },
      () => setSourceNotice(appleSourcesHint(switchedOn, undefined) ?? null),
    );
  };

  const onStaged = useLatest((update: StagedUpdate) => {
    if (!updateDismissed) setUpdateNotice(update);
  });
  const runDailySetupRef = useLatest(runDailySetup);
  const staleDismissedDayRef = useLatest(staleDismissedDay);

  useNotebookHome(services, settings, setSettings);
  useAutoSync(services, notebookVersion);
  useNotebookChangeListeners(services, raiseNotebookVersion);
  useTelemetryJobs(services);
  useUpdateChecks(services, onStaged);
  useSourceRefresh(services, settings, raiseNotebookVersion);
  useDailySetupJobs(services, settings.onboardingComplete, runDailySetupRef, staleDismissedDayRef, setDailySetupStale);
  const habitStreak = useHabitStreak(services, settings, notebookVersion);
  const notebookIndex = useNotebookIndex(services, settings, notebookVersion, setFocusSignal);
  useWindowDrag(services);
  useFullscreenClass(services);

  useEffect(() => services.applyTheme(settings.theme), [services, settings.theme]);
  useEffect(
    () => applyCompanionColours(document.documentElement, companion, settings.customCompanions),
    [companion, settings.customCompanions],
  );

  const update = (change: Partial<LayoutState>) => setLayout((current) => ({ ...current, ...change }));
  const navigate = (view: NavView) => setLayout((current) => navigateTo(current, view));

  const keyContext = useLatest({
    workspaceOpen: layout.workspaceMode !== null,
    companionIds: companionEntries(settings, companion).map((entry) => entry.type),
  });
  const keyAction = useLatest((action: RootKeyAction) => {
    switch (action.kind) {
      case "leave-workspace":
        return setLayout(escapeWorkspace);
      case "settings":
        return update({ settingsOpen: true });
      case "today":
        return navigate("today");
      case "cheat-sheet":
        return update({ shortcutsOpen: true });
      case "search":
        return update({ searchOpen: true });
      case "companion":
        return setCompanion(action.id);
    }
  });
  useRootKeyboard(settings.onboardingComplete && !overlayOpen(layout), keyContext, keyAction);

  if (!settings.onboardingComplete) {
    return (
      <Onboarding
        settings={settings}
        onComplete={(completed, chosen) => {
          setSettings(completed);
          setCompanion(chosen);
        }}
      />
    );
  }

  const { workspaceMode } = layout;
  return (
    <>
      <div className="app-row">
        <Sidebar
          settings={settings}
          companion={companion}
          activeNav={layout.activeNav}
          surfaceOpen={surfaceOpen(layout)}
          habitGoal={settings.habitGoal}
          habitStreak={habitStreak}
          updateNotice={updateNotice}
          onSelectCompanion={setCompanion}
          onOpenSettings={() => update({ companionsOpen: true })}
          onNavChange={navigate}
          onSetupDay={runDailySetup}
          onOpenSearch={() => update({ searchOpen: true })}
          onDismissUpdate={() => {
            setUpdateDismissed(true);
            setUpdateNotice(null);
          }}
          onSettingsPatch={(patch) => setSettings((current) => ({ ...current, ...patch }))}
        />
        <main className="main-area">
          <div className="chat-layer" inert={workspaceMode !== null}>
            <ChatView
              settings={settings}
              notebookVersion={notebookVersion}
              companion={companion}
              pendingChatTask={pendingChatTask}
              pendingDailyReply={pendingDailyReply}
              pendingRecalibration={pendingRecalibration}
              notebookIndex={notebookIndex}
              focusSignal={focusSignal}
              dailySetupStale={dailySetupStale}
              onOpenSettings={() => update({ settingsOpen: true })}
              onNotebookWrite={raiseNotebookVersion}
              onImportPaste={(markdown) =>
                update({ activeNav: "journal", panelOpen: false, workspaceMode: { kind: "compose", seed: markdown } })
              }
              onPendingChatTaskConsumed={() => setPendingChatTask(null)}
              onDailyReplyConsumed={() => setPendingDailyReply(null)}
              onRecalibrationConsumed={() => setPendingRecalibration(false)}
              onFocusChange={setFocusSignal}
              onRunDailySetup={runDailySetup}
              onDismissStale={() => {
                setStaleDismissedDay(logicalDay(services.now()));
                setDailySetupStale(false);
              }}
            />
          </div>
          {workspaceMode && (
            <div className="workspace-layer">
              <NotebookWorkspace
                settings={settings}
                notebookVersion={notebookVersion}
                mode={workspaceMode}
                onModeChange={(mode) => update({ workspaceMode: mode })}
                onLeave={() => update({ workspaceMode: null })}
                onNotebookWrite={raiseNotebookVersion}
              />
            </div>
          )}
        </main>
        {layout.panelOpen && !workspaceMode && (
          <aside className="side-panel">
            <NotebookPanel
              settings={settings}
              notebookVersion={notebookVersion}
              activeNav={layout.activeNav}
              focusSignal={focusSignal}
              revealTask={layout.revealTask}
              onStartChat={(task) => {
                setPendingChatTask(task);
                update({ panelOpen: false });
              }}
              onSignalChat={openDailyReply}
              onClose={() => update({ panelOpen: false })}
              onRevealConsumed={() => update({ revealTask: null })}
            />
          </aside>
        )}
      </div>

      {layout.dailySetupOpen && (
        <DailySetupOverlay
          settings={settings}
          companion={companion}
          onClose={() => update({ dailySetupOpen: false })}
          onStartChat={(task) => {
            update({ dailySetupOpen: false });
            setPendingChatTask(task);
          }}
          onReply={openDailyReply}
          onNotebookWrite={raiseNotebookVersion}
        />
      )}
      {layout.companionsOpen && (
        <CompanionsDialog
          settings={settings}
          companion={companion}
          onSelectCompanion={setCompanion}
          onSave={setSettings}
          onClose={() => update({ companionsOpen: false })}
          onOpenTechnicalSettings={() => update({ companionsOpen: false, settingsOpen: true })}
        />
      )}
      {layout.settingsOpen && (
        <SettingsModal
          settings={settings}
          onSave={applySavedSettings}
          onClose={() => update({ settingsOpen: false })}
          onRecalibrate={() => {
            update({ settingsOpen: false });
            setPendingRecalibration(true);
          }}
          onContentReset={raiseNotebookVersion}
        />
      )}
      {layout.shortcutsOpen && <ShortcutsModal onClose={() => update({ shortcutsOpen: false })} />}
      {layout.searchOpen && (
        <SearchOverlay
          settings={settings}
          notebookVersion={notebookVersion}
          onClose={() => update({ searchOpen: false })}
          onOpenResult={(result: SearchResult) => {
            setLayout((current) => openSearchResult(current, result));
            services.trackEvent("feature_used", { feature: "search" });
          }}
        />
      )}
      {sourceNotice && <SourceNotice text={sourceNotice} onDismiss={() => setSourceNotice(null)} />}
    </>
  );
}
