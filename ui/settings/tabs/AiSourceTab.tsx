// The "AI Source" tab: the account section, the cloud service and, under
// "Have your own AI?", the three other sources with their keys and models.
import { useState } from "react";
import { claudeApiKey, type Settings } from "../../shell";
import { AccountSection } from "../account/AccountSection";
import { SectionLabel } from "../controls";
import { switchMode, type SettingsDraft } from "../draft";
import {
  anthropicFallbackModels,
  loadAnthropicModels,
  loadOpenAiModels,
  openaiFallbackModels,
} from "../models/modelLists";
import { useModelList } from "../models/useModelList";
import { useSettingsServices } from "../services";
import { LocalServerBlock } from "./LocalServerBlock";
import { ProviderBlock } from "./ModelPicker";

interface AiSourceTabProps {
  saved: Settings;
  draft: SettingsDraft;
  onChange: (change: Partial<SettingsDraft>) => void;
  onDraft: (update: (draft: SettingsDraft) => SettingsDraft) => void;
  onSave: (settings: Settings) => void;
}

const otherSources = [
  { mode: "claude", label: "Claude API" },
  { mode: "openai", label: "ChatGPT" },
  { mode: "local", label: "Local (oMLX / Ollama)" },
] as const;

export function AiSourceTab({ saved, draft, onChange, onDraft, onSave }: AiSourceTabProps) {
  const services = useSettingsServices();
  const [othersOpen, setOthersOpen] = useState(saved.mode !== "pelmora");
  const anthropicKey = claudeApiKey({ ...saved, apiKey: draft.apiKey });
  const anthropicModels = useModelList(draft.mode === "claude" && anthropicKey.length >= 4, anthropicKey, (key) =>
    loadAnthropicModels(key, { base: services.anthropicApiBase(), fetch: services.fetch }),
  );
  const openaiModels = useModelList(
    draft.mode === "openai" && draft.openaiApiKey.length >= 4,
    draft.openaiApiKey,
    (key) => loadOpenAiModels(key, { base: services.openaiApiBase(), fetch: services.fetch }),
  );
  const choose = (mode: string) => onDraft((current) => switchMode(current, mode));

  return (
    <div className="settings-panel-stack">
      <AccountSection settings={saved} onSave={onSave} />

      <div className="settings-block">
        <SectionLabel>AI Source</SectionLabel>
        <button
          type="button"
          className={`option-row ${draft.mode === "pelmora" ? "is-selected" : ""}`}
          aria-pressed={draft.mode === "pelmora"}
          onClick={() => choose("pelmora")}
        >
          <span className="option-marker" aria-hidden="true" />
          <span>Pelmora Cloud</span>
        </button>
        <button
          type="button"
          className="text-button"
          aria-expanded={othersOpen}
          onClick={() => setOthersOpen((open) => !open)}
        >
          {othersOpen ? "▾ " : "▸ "}Have your own AI?
        </button>
        {othersOpen && (
          <div className="button-row">
            {otherSources.map((source) => (
              <button
                key={source.mode}
                type="button"
                className={`chip ${draft.mode === source.mode ? "is-selected" : ""}`}
                aria-pressed={draft.mode === source.mode}
                onClick={() => choose(source.mode)}
              >
                {source.label}
              </button>
            ))}
          </div>
        )}
      </div>

      {draft.mode === "claude" && (
        <ProviderBlock
          keyLabel="Anthropic API Key"
          keyPlaceholder="sk-ant-…"
          keyValue={draft.apiKey}
          onKeyChange={(apiKey) => onChange({ apiKey })}
          list={anthropicModels}
          fallbacks={anthropicFallbackModels}
          model={draft.model}
          onModelChange={(model) => onChange({ model })}
        />
      )}
      {draft.mode === "openai" && (
        <ProviderBlock
          keyLabel="OpenAI API Key"
          keyPlaceholder="sk-…"
          keyValue={draft.openaiApiKey}
          onKeyChange={(openaiApiKey) => onChange({ openaiApiKey })}
          list={openaiModels}
          fallbacks={openaiFallbackModels}
          model={draft.model}
          onModelChange={(model) => onChange({ model })}
        />
      )}
      {draft.mode === "local" && <LocalServerBlock draft={draft} onChange={onChange} />}
    </div>
  );
}
