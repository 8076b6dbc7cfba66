// The key field and model drop-down of a provider reached with the user's own key.
import { useId } from "react";
import { SectionLabel } from "../controls";
import { modelChoices, type ModelOption } from "../models/modelLists";

interface ProviderBlockProps {
  keyLabel: string;
  keyPlaceholder: string;
  keyValue: string;
  onKeyChange: (key: string) => void;
  list: readonly ModelOption[];
  fallbacks: readonly ModelOption[];
  model: string;
  onModelChange: (model: string) => void;
}

export function ProviderBlock(props: ProviderBlockProps) {
  const keyId = useId();
  const modelId = useId();
  const options = modelChoices(props.list, props.fallbacks, props.model);
  return (
    <div className="settings-block">
      <label htmlFor={keyId}>
        <SectionLabel>{props.keyLabel}</SectionLabel>
      </label>
      <input
        id={keyId}
        type="password"
        className="text-input mono"
        autoComplete="off"
        spellCheck={false}
        placeholder={props.keyPlaceholder}
        value={props.keyValue}
        onChange={(event) => props.onKeyChange(event.target.value)}
      />
      <label htmlFor={modelId}>
        <SectionLabel tag={props.list.length > 0 ? `${props.list.length} available` : undefined}>Model</SectionLabel>
      </label>
      <select
        id={modelId}
        className="select-input"
        value={props.model}
        onChange={(event) => props.onModelChange(event.target.value)}
      >
        {options.map((option) => (
          <option key={option.id} value={option.id}>
            {option.label}
          </option>
        ))}
      </select>
    </div>
  );
}
