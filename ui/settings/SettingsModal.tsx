// The settings window: five tabs over pending values that reach the settings
// record only on Save. The theme previews live and comes back on any close
// without Save; the account section saves on its own.
import { useEffect, useRef, useState } from "react";
import type { Settings } from "../shell";
import { StartFreshDialog } from "../root/views";
import { draftFromSettings, savePatch, settingsTabs, type SettingsDraft, type SettingsTabId } from "./draft";
import { useSettingsServices } from "./services";
import { AdvancedTab } from "./tabs/AdvancedTab";
import { AiSourceTab } from "./tabs/AiSourceTab";
import { AppearanceTab } from "./tabs/AppearanceTab";
import { CompanionTab } from "./tabs/CompanionTab";
import { NotebookTab } from "./tabs/NotebookTab";

export interface SettingsModalProps {
  settings: Settings;
  onSave: (settings: Settings) => void;
  onClose: () => void;
  onRecalibrate?: () => void;
  onContentReset: () => void;
}

export function SettingsModal({ settings, onSave, onClose, onRecalibrate, onContentReset }: SettingsModalProps) {
  const services = useSettingsServices();
  const [draft, setDraft] = useState<SettingsDraft>(() => draftFromSettings(settings));
  const [tab, setTab] = useState<SettingsTabId>("ai");
  const [startFreshOpen, setStartFreshOpen] = useState(false);
  const body = useRef<HTMLDivElement>(null);
  const change = (update: Partial<SettingsDraft>) => setDraft((current) => ({ ...current, ...update }));

  // The saved theme goes back on the page before each new preview and when the window closes.
  useEffect(() => {
    services.applyTheme(draft.theme);
    return () => services.applyTheme(services.getSettings().theme);
  }, [services, draft.theme]);

  useEffect(() => {
    body.current?.scrollTo?.({ top: 0 });
  }, [tab]);

  useEffect(() => {
    if (startFreshOpen) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [startFreshOpen, onClose]);

  const save = () => {
    const patch = savePatch(draft, settings);
    services.saveSettings(patch);
    if (draft.mode !== settings.mode) services.trackEvent("mode_selected", { mode: draft.mode, source: "settings" });
    onSave({ ...settings, ...patch });
    onClose();
  };

  const recalibrate =
    onRecalibrate &&
    (() => {
      onClose();
      onRecalibrate();
    });

  return (
    <>
      <div className="scrim" onClick={onClose}>
        <div
          role="dialog"
          aria-modal="true"
          aria-labelledby="settings-title"
          className="settings-window"
          onClick={(event) => event.stopPropagation()}
        >
          <h2 id="settings-title" className="settings-title">
            Settings
          </h2>
          <div role="tablist" aria-label="Settings sections" className="tab-bar">
            {settingsTabs.map((entry) => (
              <button
                key={entry.id}
                type="button"
                role="tab"
                id={`settings-tab-${entry.id}`}
                aria-selected={tab === entry.id}
                aria-controls={`settings-panel-${entry.id}`}
                className={`tab ${tab === entry.id ? "is-selected" : ""}`}
                onClick={() => setTab(entry.id)}
              >
                {entry.label}
              </button>
            ))}
          </div>
          <div className="settings-body" ref={body}>
            {settingsTabs.map((entry) => (
              <div
                key={entry.id}
                role="tabpanel"
                id={`settings-panel-${entry.id}`}
                aria-labelledby={`settings-tab-${entry.id}`}
                hidden={tab !== entry.id}
              >
                {entry.id === "ai" && (
                  <AiSourceTab saved={settings} draft={draft} onChange={change} onDraft={setDraft} onSave={onSave} />
                )}
                {entry.id === "appearance" && (
                  <AppearanceTab theme={draft.theme} onChoose={(theme) => change({ theme })} />
                )}
                {entry.id === "companion" && (
                  <CompanionTab draft={draft} onChange={change} onRecalibrate={recalibrate} />
                )}
                {entry.id === "notebook" && <NotebookTab saved={settings} draft={draft} onChange={change} />}
                {entry.id === "advanced" && (
                  <AdvancedTab
                    draft={draft}
                    deviceToken={settings.deviceToken}
                    onChange={change}
                    onStartFresh={() => setStartFreshOpen(true)}
                  />
                )}
              </div>
            ))}
          </div>
          <div className="settings-footer">
            <button type="button" className="button-quiet footer-button" onClick={onClose}>
              Cancel
            </button>
            <button type="button" className="button-filled footer-button" onClick={save}>
              Save
            </button>
          </div>
        </div>
      </div>
      {startFreshOpen && (
        <StartFreshDialog
          orvelHome={typeof settings.orvelHome === "string" ? settings.orvelHome : ""}
          onClose={() => setStartFreshOpen(false)}
          onDone={onContentReset}
        />
      )}
    </>
  );
}
