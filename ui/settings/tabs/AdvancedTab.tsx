// The "Advanced" tab: developer and privacy switches, feedback, the version
// with the update check, and the way into "Start fresh".
import { Divider, SectionLabel, Toggle } from "../controls";
import type { SettingsDraft } from "../draft";
import { FeedbackBox } from "../feedback/FeedbackBox";
import { UpdateCheck } from "../feedback/UpdateCheck";

interface AdvancedTabProps {
  draft: SettingsDraft;
  deviceToken: string | undefined;
  onChange: (change: Partial<SettingsDraft>) => void;
  onStartFresh: () => void;
}

export function AdvancedTab({ draft, deviceToken, onChange, onStartFresh }: AdvancedTabProps) {
  return (
    <div className="settings-panel-stack">
      <div className="settings-block">
        <SectionLabel>Developer</SectionLabel>
        <Toggle
          title="Dev mode"
          explanation="Show an activity log — requests, tool calls, errors"
          on={draft.devMode}
          onChange={(devMode) => onChange({ devMode })}
        />
      </div>
      <div className="settings-block">
        <SectionLabel>Privacy</SectionLabel>
        <Toggle
          title="Share anonymous usage stats"
          explanation="Helps improve Pelmora — never your notes or messages. Off by default."
          on={draft.telemetryEnabled}
          onChange={(telemetryEnabled) => onChange({ telemetryEnabled })}
        />
      </div>
      <Divider />
      <FeedbackBox deviceToken={deviceToken} />
      <Divider />
      <UpdateCheck />
      <div className="danger-zone">
        <SectionLabel>Danger zone — Start fresh</SectionLabel>
        <p className="settings-text">
          Clear your journal, projects, and imported sources to begin from a clean slate. Your companion, its memories,
          skills, and goals are kept. A backup is saved first, and you&apos;ll be asked to confirm.
        </p>
        <button type="button" className="button-danger" onClick={onStartFresh}>
          Start fresh — clear content…
        </button>
      </div>
    </div>
  );
}
