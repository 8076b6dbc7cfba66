// The "Notebook" tab: the sync section, the notebook home, an external
// notebook, the calendar, reminders and GitHub sources, and the search key.
import { useId } from "react";
import type { Settings } from "../../shell";
import { SyncPanel } from "../../root/views";
import { Hint, SectionLabel, Toggle } from "../controls";
import { tildePath, type SettingsDraft } from "../draft";
import { unavailableOnThisPlatform } from "../platformTexts";
import { useSettingsServices } from "../services";

interface NotebookTabProps {
  saved: Settings;
  draft: SettingsDraft;
  onChange: (change: Partial<SettingsDraft>) => void;
}

export function NotebookTab({ saved, draft, onChange }: NotebookTabProps) {
  const services = useSettingsServices();
  const { appleSources } = services.useCapabilities();
  const repoId = useId();
  const searchKeyId = useId();
  const home = typeof saved.orvelHome === "string" ? saved.orvelHome : "";

  const browse = async () => {
    const folder = await services.pickNotebookFolder();
    if (folder) onChange({ externalNotebookPath: folder });
  };

  return (
    <div className="settings-panel-stack">
      <SyncPanel settings={saved} />

      <div className="settings-block">
        <SectionLabel>Orvel&apos;s Home</SectionLabel>
        <div className="path-box mono">{home ? tildePath(home) : "Not set"}</div>
        <Hint>Notes and memory are kept here. Created automatically.</Hint>
      </div>

      <div className="settings-block">
        <SectionLabel tag="optional">External Notebook</SectionLabel>
        <div className="path-row">
          <div className="path-box mono">
            {draft.externalNotebookPath ? tildePath(draft.externalNotebookPath) : "Not connected"}
          </div>
          <button type="button" className="button-quiet" onClick={() => void browse()}>
            Browse…
          </button>
          {draft.externalNotebookPath !== "" && (
            <button
              type="button"
              className="button-quiet"
              aria-label="Remove external notebook"
              onClick={() => onChange({ externalNotebookPath: "" })}
            >
              ✕
            </button>
          )}
        </div>
        <Hint>Connect an Obsidian vault or notes folder for extra context. Read-only.</Hint>
      </div>

      <div className="settings-block">
        <SectionLabel tag="opt-in">Apple Sources</SectionLabel>
        {!appleSources ? (
          <Hint>{unavailableOnThisPlatform.appleSources}</Hint>
        ) : (
          <>
            <Toggle
              title="Calendar"
              explanation="Today + next few days of events"
              on={draft.appleCalendarEnabled}
              onChange={(appleCalendarEnabled) => onChange({ appleCalendarEnabled })}
            />
            <Toggle
              title="Reminders"
              explanation="Open reminders from your default list"
              on={draft.appleRemindersEnabled}
              onChange={(appleRemindersEnabled) => onChange({ appleRemindersEnabled })}
            />
            <Hint>The first snapshot runs when you save — macOS asks for permission right then.</Hint>
          </>
        )}
        <label htmlFor={repoId}>
          <SectionLabel tag="via gh CLI">GitHub Issues</SectionLabel>
        </label>
        <input
          id={repoId}
          type="text"
          className="text-input mono"
          spellCheck={false}
          placeholder="owner/repo — e.g. brakwin/quillet"
          value={draft.githubRepo}
          onChange={(event) => onChange({ githubRepo: event.target.value })}
        />
        <Hint>
          Snapshots are written to Sources/ in Orvel&apos;s home on each app open. Open issues join your task panel
          under the repo&apos;s project.
        </Hint>
      </div>

      <div className="settings-block">
        <label htmlFor={searchKeyId}>
          <SectionLabel tag="via Tavily, optional">Web Search</SectionLabel>
        </label>
        <input
          id={searchKeyId}
          type="password"
          className="text-input mono"
          autoComplete="off"
          spellCheck={false}
          placeholder="tvly-…"
          value={draft.tavilyApiKey}
          onChange={(event) => onChange({ tavilyApiKey: event.target.value })}
        />
        <Hint>
          Get a free key at tavily.com (1,000 searches/mo, no card required). Lets your companion look things up beyond
          the notebook.
        </Hint>
      </div>
    </div>
  );
}
