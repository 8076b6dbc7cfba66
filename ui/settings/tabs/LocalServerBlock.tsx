// The local model server: the two default servers, the endpoint, the model
// (a drop-down of what the server has, else a free field) and the hints.
import { useId } from "react";
import { useLocalModels, useLocalToolSupport } from "../../companion/hooks/useLocalModels";
import { localModelServers, toolCapableLocalModels } from "../../companion/providers/models";
import { Hint, SectionLabel } from "../controls";
import type { SettingsDraft } from "../draft";

interface LocalServerBlockProps {
  draft: SettingsDraft;
  onChange: (change: Partial<SettingsDraft>) => void;
}

export const checkingHint = "Checking Ollama and oMLX's default ports…";
export const notAnsweringHint =
  "Server not answering on either default port — is it running? Models appear here automatically once it is.";
export const noToolsHint = `This model doesn't support tool calling — notebook writes and web search will be skipped. Try ${toolCapableLocalModels.join(", ")}.`;

export function LocalServerBlock({ draft, onChange }: LocalServerBlockProps) {
  const endpointId = useId();
  const modelId = useId();
  const active = draft.mode === "local";
  const { models, checking } = useLocalModels(active, draft.localEndpoint, (localEndpoint) =>
    onChange({ localEndpoint }),
  );
  const toolSupport = useLocalToolSupport(active, draft.localEndpoint, draft.model);
  const extra = draft.model !== "" && !models.includes(draft.model);

  return (
    <div className="settings-block">
      <label htmlFor={endpointId}>
        <SectionLabel>Local Endpoint</SectionLabel>
      </label>
      <div className="button-row">
        {localModelServers.map((server) => (
          <button
            key={server.url}
            type="button"
            className={`chip ${draft.localEndpoint === server.url ? "is-selected" : ""}`}
            aria-pressed={draft.localEndpoint === server.url}
            onClick={() => onChange({ localEndpoint: server.url })}
          >
            {server.label}
          </button>
        ))}
      </div>
      <input
        id={endpointId}
        type="text"
        className="text-input mono"
        spellCheck={false}
        placeholder="http://localhost:11434"
        value={draft.localEndpoint}
        onChange={(event) => onChange({ localEndpoint: event.target.value })}
      />
      <label htmlFor={modelId}>
        <SectionLabel tag={models.length > 0 ? `${models.length} installed` : undefined}>Model</SectionLabel>
      </label>
      {models.length > 0 ? (
        <select
          id={modelId}
          className="select-input"
          value={draft.model}
          onChange={(event) => onChange({ model: event.target.value })}
        >
          {extra && <option value={draft.model}>{draft.model}</option>}
          {models.map((model) => (
            <option key={model} value={model}>
              {model}
            </option>
          ))}
        </select>
      ) : (
        <input
          id={modelId}
          type="text"
          className="text-input mono"
          spellCheck={false}
          placeholder="glm-4.7-flash:latest"
          value={draft.model}
          onChange={(event) => onChange({ model: event.target.value })}
        />
      )}
      {checking && <Hint>{checkingHint}</Hint>}
      {!checking && models.length === 0 && draft.localEndpoint !== "" && <Hint>{notAnsweringHint}</Hint>}
      {draft.model !== "" && toolSupport === false && <Hint tone="attention">{noToolsHint}</Hint>}
    </div>
  );
}
