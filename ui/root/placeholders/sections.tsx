// Stand-ins for the sections that other parts place in the settings window
// and the companion avatar of the sidebar.
import type { CSSProperties } from "react";
import { builtInPalettes } from "../../companion/companions/palettes";
import { builtInCompanionNames, isBuiltInCompanion } from "../../companion/companions/ids";
import { companionInitials } from "../../companion/companions/custom";
import type { Settings, StoredCustomCompanion } from "../../shell";
import { ViewPlaceholder } from "./ViewPlaceholder";

export function SyncPanel({ settings }: { settings: Settings }) {
  void settings;
  return <ViewPlaceholder view="SyncPanel" title="Notebook sync" className="placeholder-section" />;
}

export function AudioSettings() {
  return <ViewPlaceholder view="AudioSettings" title="Audio & Dictation" className="placeholder-section" />;
}

export interface CompanionAvatarProps {
  type: string;
  state?: "idle" | "thinking" | "speaking";
  size?: number;
  custom?: StoredCustomCompanion | null;
}

/** A round avatar with the companion's initials on its primary colour. */
export function CompanionAvatar({ type, size = 56, custom }: CompanionAvatarProps) {
  const name = isBuiltInCompanion(type) ? builtInCompanionNames[type] : (custom?.name ?? "");
  const primary = isBuiltInCompanion(type) ? builtInPalettes[type].primary : custom?.theme?.primary;
  const style: CSSProperties = {
    width: size,
    height: size,
    fontSize: Math.round(size * 0.38),
    background: primary ?? "var(--companion-primary)",
  };
  if (custom?.image) {
    return <img className="avatar" src={custom.image} alt="" style={style} />;
  }
  return (
    <span className="avatar" style={style} aria-hidden="true">
      {companionInitials(name)}
    </span>
  );
}
