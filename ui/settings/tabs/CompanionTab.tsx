// The "Companion" tab: the audio section, spoken replies with the system
// voices, the completion sound and the way into the priorities recalibration.
import { useEffect, useId, useState } from "react";
import { voiceHint, voiceLabel, type Voice } from "../../root/neighbours";
import { AudioSettings } from "../../root/views";
import { Divider, Hint, SectionLabel, Toggle } from "../controls";
import type { SettingsDraft } from "../draft";
import { unavailableOnThisPlatform } from "../platformTexts";
import { useSettingsServices } from "../services";

export const previewText = "Hi — this is how I'll sound.";

interface CompanionTabProps {
  draft: SettingsDraft;
  onChange: (change: Partial<SettingsDraft>) => void;
  onRecalibrate?: () => void;
}

export function CompanionTab({ draft, onChange, onRecalibrate }: CompanionTabProps) {
  const services = useSettingsServices();
  const { speech, os } = services.useCapabilities();
  const [voices, setVoices] = useState<Voice[]>([]);
  const voiceSelectId = useId();
  const needVoices = draft.voiceEnabled && voices.length === 0;

  useEffect(() => {
    if (!needVoices) return;
    let current = true;
    services
      .listVoices()
      .then((list) => {
        if (current) setVoices(list);
      })
      .catch(() => {});
    return () => {
      current = false;
    };
  }, [services, needVoices]);

  const hint = voiceHint(os);
  return (
    <div className="settings-panel-stack">
      <AudioSettings />

      <div className="settings-block">
        <SectionLabel>Voice</SectionLabel>
        {!speech ? (
          <Hint>{unavailableOnThisPlatform.speech}</Hint>
        ) : (
          <>
            <Toggle
              title="Speak replies aloud"
              explanation="Uses your system voices — on-device, free"
              on={draft.voiceEnabled}
              onChange={(voiceEnabled) => onChange({ voiceEnabled })}
            />
            {draft.voiceEnabled && (
              <>
                <div className="voice-row">
                  <select
                    id={voiceSelectId}
                    aria-label="Voice"
                    className="select-input"
                    value={draft.voiceId}
                    onChange={(event) => onChange({ voiceId: event.target.value })}
                  >
                    <option value="">System default voice</option>
                    {voices.map((voice) => (
                      <option key={voice.id} value={voice.id}>
                        {voiceLabel(voice)}
                      </option>
                    ))}
                  </select>
                  <button
                    type="button"
                    className="button-quiet"
                    onClick={() => services.speakText(previewText, draft.voiceId).catch(() => {})}
                  >
                    Preview
                  </button>
                </div>
                {hint !== "" && <Hint>{hint}</Hint>}
              </>
            )}
          </>
        )}
        <Toggle
          title="Completion sound"
          explanation="A soft chime when a task gets marked done"
          on={draft.completionSoundEnabled}
          onChange={(completionSoundEnabled) => onChange({ completionSoundEnabled })}
        />
      </div>

      {onRecalibrate && (
        <>
          <Divider />
          <div className="settings-block">
            <SectionLabel>Priorities</SectionLabel>
            <p className="settings-text">
              Tell Orvel what you&apos;re actually working on. It will create a priority manifest and re-weight
              everything around your real projects.
            </p>
            <button type="button" className="button-quiet" onClick={onRecalibrate}>
              Recalibrate priorities →
            </button>
          </div>
        </>
      )}
    </div>
  );
}
