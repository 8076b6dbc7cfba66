// The keyboard-shortcut sheet. The root view shows it on the "cheat-sheet"
// shortcut; Escape or a click on the scrim closes it.
import { useEffect, type CSSProperties } from "react";
import { shortcutCheatSheet } from "./shortcuts";
import { inkColor } from "./themes";

const scrimStyle: CSSProperties = {
  position: "fixed",
  inset: 0,
  zIndex: 50,
  display: "flex",
  alignItems: "center",
  justifyContent: "center",
  background: "var(--app-scrim)",
};

const sheetStyle: CSSProperties = {
  width: 420,
  maxWidth: "calc(100vw - 2rem)",
  padding: "1.5rem",
  borderRadius: "1rem",
  background: "var(--app-chrome)",
  border: `1px solid ${inkColor(10)}`,
  boxShadow: "0 25px 50px -12px rgba(0, 0, 0, 0.5)",
  color: "var(--app-text)",
};

const rowStyle: CSSProperties = {
  display: "flex",
  alignItems: "center",
  justifyContent: "space-between",
  gap: "1rem",
  padding: "0.375rem 0",
  color: inkColor(65),
  fontSize: "0.875rem",
};

const keyCapStyle: CSSProperties = {
  padding: "0.125rem 0.5rem",
  borderRadius: "0.375rem",
  background: "var(--app-well)",
  border: `1px solid ${inkColor(10)}`,
  color: inkColor(55),
  fontSize: "0.75rem",
  fontWeight: 500,
  fontFamily: "inherit",
  whiteSpace: "nowrap",
};

export function ShortcutsModal({ onClose }: { onClose: () => void }) {
  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [onClose]);

  return (
    <div style={scrimStyle} onClick={onClose} data-testid="shortcuts-scrim">
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="shortcuts-heading"
        style={sheetStyle}
        onClick={(event) => event.stopPropagation()}
      >
        <h2 id="shortcuts-heading" style={{ margin: "0 0 1rem", fontSize: "1rem", fontWeight: 600 }}>
          Keyboard shortcuts
        </h2>
        {shortcutCheatSheet.map((row) => (
          <div key={row.label} style={rowStyle}>
            <span>{row.label}</span>
            <kbd style={keyCapStyle}>{row.keys}</kbd>
          </div>
        ))}
        <p style={{ margin: "1rem 0 0", fontSize: "0.75rem", color: inkColor(25) }}>Esc or click anywhere to close.</p>
      </div>
    </div>
  );
}
