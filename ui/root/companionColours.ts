// The selected companion's colours on the document: its id (or "custom") and
// five style properties; a custom companion without colours removes them, so
// the style sheet's defaults show.
import { builtInPalettes, type CompanionTheme } from "../companion/companions/palettes";
import { isBuiltInCompanion } from "../companion/companions/ids";
import type { Settings } from "../shell";

export const companionColourParts = ["primary", "accent", "surface", "border", "glow"] as const;

function customTheme(customCompanions: Settings["customCompanions"], id: string): Partial<CompanionTheme> | undefined {
  const theme = customCompanions?.[id]?.theme;
  return typeof theme === "object" && theme !== null ? (theme as Partial<CompanionTheme>) : undefined;
}

export function applyCompanionColours(
  root: HTMLElement,
  companion: string,
  customCompanions: Settings["customCompanions"],
): void {
  const builtIn = isBuiltInCompanion(companion);
  root.setAttribute("data-companion", builtIn ? companion : "custom");
  const palette = builtIn ? builtInPalettes[companion] : customTheme(customCompanions, companion);
  for (const part of companionColourParts) {
    const value = palette?.[part];
    if (typeof value === "string" && value !== "") root.style.setProperty(`--companion-${part}`, value);
    else root.style.removeProperty(`--companion-${part}`);
  }
}
