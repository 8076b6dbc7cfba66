// The small forms the settings panels are built from.
import type { ReactNode } from "react";

export function SectionLabel({ children, tag }: { children: ReactNode; tag?: string }) {
  return (
    <div className="section-label">
      <span className="section-label-text">{children}</span>
      {tag && <span className="section-tag">{tag}</span>}
    </div>
  );
}

export function Hint({ children, tone }: { children: ReactNode; tone?: "attention" | "negative" }) {
  return <p className={`hint ${tone ? `hint-${tone}` : ""}`}>{children}</p>;
}

export function Divider() {
  return <hr className="divider" />;
}

interface ToggleProps {
  title: string;
  explanation: string;
  on: boolean;
  onChange: (on: boolean) => void;
}

/** A full-width row whose every part flips the value; the switch shows the companion's colour when on. */
export function Toggle({ title, explanation, on, onChange }: ToggleProps) {
  return (
    <button type="button" role="switch" aria-checked={on} className="toggle-row" onClick={() => onChange(!on)}>
      <span className="toggle-text">
        <span className="toggle-title">{title}</span>
        <span className="toggle-explanation">{explanation}</span>
      </span>
      <span className={`switch ${on ? "is-on" : ""}`} aria-hidden="true">
        <span className="switch-knob" />
      </span>
    </button>
  );
}
