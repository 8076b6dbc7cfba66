// The "Appearance" tab: one row per theme with its swatch; choosing a row
// previews the theme at once.
import type { CSSProperties } from "react";
import { themes, type AppTheme } from "../../shell";
import { Hint, SectionLabel } from "../controls";

function ThemeSwatch({ theme }: { theme: AppTheme }) {
  const { surface, chrome, ink } = theme.tokens;
  const line = (width: string, opacity: number): CSSProperties => ({ width, background: ink, opacity });
  return (
    <span className="theme-swatch" style={{ background: surface }} aria-hidden="true">
      <span className="theme-swatch-chrome" style={{ background: chrome }} />
      <span className="theme-swatch-lines">
        <span className="theme-swatch-line" style={line("60%", 0.85)} />
        <span className="theme-swatch-line" style={line("40%", 0.4)} />
      </span>
    </span>
  );
}

export function AppearanceTab({ theme, onChoose }: { theme: string; onChoose: (id: string) => void }) {
  return (
    <div className="settings-panel-stack">
      <div className="settings-block">
        <SectionLabel>Theme</SectionLabel>
        <div role="radiogroup" aria-label="App theme" className="theme-list">
          {themes.map((option) => {
            const selected = option.id === theme;
            return (
              <button
                key={option.id}
                type="button"
                role="radio"
                aria-checked={selected}
                className={`theme-row ${selected ? "is-selected" : ""}`}
                onClick={() => onChoose(option.id)}
              >
                <ThemeSwatch theme={option} />
                <span className="theme-text">
                  <span className="theme-name">{option.name}</span>
                  <span className="theme-blurb">{option.blurb}</span>
                </span>
                {selected && <span className="theme-dot" aria-hidden="true" />}
              </button>
            );
          })}
        </div>
        <Hint>
          Your companion keeps its own colour on every theme — the accent is mixed toward the page so it stays readable
          on paper as well as graphite.
        </Hint>
      </div>
    </div>
  );
}
