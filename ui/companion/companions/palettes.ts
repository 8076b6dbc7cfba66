// Companion colours: the hand-tuned built-in palettes and avatar rings, and
// the palette made for a custom companion from the two colours its user picks.
import type { BuiltInCompanionId } from "./ids";

/** A companion's colours: hex primary and accent, rgba surface, border and glow. */
export interface CompanionTheme {
  primary: string;
  accent: string;
  surface: string;
  border: string;
  glow: string;
}

// The surfaces and borders are tuned by eye and are not all derived from the
// primary: the journal's are a warm brown rather than its red.
export const builtInPalettes: Readonly<Record<BuiltInCompanionId, CompanionTheme>> = {
  journal: {
    primary: "#B52020",
    accent: "#D84040",
    surface: "rgba(180, 120, 50, 0.12)",
    border: "rgba(180, 120, 50, 0.22)",
    glow: "rgba(216, 64, 64, 0.18)",
  },
  doll: {
    primary: "#C47A30",
    accent: "#E8A850",
    surface: "rgba(196, 122, 48, 0.12)",
    border: "rgba(196, 122, 48, 0.28)",
    glow: "rgba(232, 168, 80, 0.20)",
  },
  zodov: {
    primary: "#4A6B8A",
    accent: "#7FA3C4",
    surface: "rgba(90, 122, 158, 0.10)",
    border: "rgba(90, 122, 158, 0.26)",
    glow: "rgba(127, 163, 196, 0.18)",
  },
  didev: {
    primary: "#2E6B4F",
    accent: "#4E9C74",
    surface: "rgba(46, 107, 79, 0.12)",
    border: "rgba(46, 107, 79, 0.28)",
    glow: "rgba(78, 156, 116, 0.18)",
  },
  rarar: {
    primary: "#8F6E2E",
    accent: "#C9A55A",
    surface: "rgba(143, 110, 46, 0.12)",
    border: "rgba(143, 110, 46, 0.28)",
    glow: "rgba(201, 165, 90, 0.18)",
  },
  rirar: {
    primary: "#C86A16",
    accent: "#F5942A",
    surface: "rgba(200, 106, 22, 0.10)",
    border: "rgba(200, 106, 22, 0.26)",
    glow: "rgba(245, 148, 42, 0.18)",
  },
  ruru: {
    primary: "#5B4B9E",
    accent: "#8E7BE0",
    surface: "rgba(91, 75, 158, 0.12)",
    border: "rgba(91, 75, 158, 0.28)",
    glow: "rgba(142, 123, 224, 0.20)",
  },
};

export interface AvatarRing {
  border: string;
  glow: string;
}

/** The avatar rings of the built-in companions, stronger than their theme's border and glow. */
export const avatarRingColours: Readonly<Record<BuiltInCompanionId, AvatarRing>> = {
  journal: { border: "rgba(216, 64, 64, 0.50)", glow: "rgba(216, 64, 64, 0.28)" },
  doll: { border: "rgba(232, 168, 80, 0.50)", glow: "rgba(232, 168, 80, 0.28)" },
  zodov: { border: "rgba(127, 163, 196, 0.50)", glow: "rgba(127, 163, 196, 0.28)" },
  didev: { border: "rgba(78, 156, 116, 0.50)", glow: "rgba(78, 156, 116, 0.28)" },
  rarar: { border: "rgba(201, 165, 90, 0.50)", glow: "rgba(201, 165, 90, 0.28)" },
  rirar: { border: "rgba(245, 148, 42, 0.55)", glow: "rgba(245, 148, 42, 0.30)" },
  ruru: { border: "rgba(142, 123, 224, 0.50)", glow: "rgba(142, 123, 224, 0.28)" },
};

export const defaultCustomPrimary = "#7A5CFF";
export const defaultCustomAccent = "#A78BFA";

const fallbackRgb: readonly [number, number, number] = [122, 92, 255];

/** The red, green and blue of a hex colour; anything unreadable gives the default violet. */
export function hexToRgb(colour: string): [number, number, number] {
  let digits = colour.replace("#", "").trim();
  if (digits.length === 3) digits = [...digits].map((digit) => digit + digit).join("");
  if (!/^[0-9a-fA-F]{6}$/.test(digits)) return [...fallbackRgb];
  const value = parseInt(digits, 16);
  return [(value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff];
}

function rgba([r, g, b]: [number, number, number], opacity: string): string {
  return `rgba(${r}, ${g}, ${b}, ${opacity})`;
}

/** The theme of a custom companion: surface, border and glow are its primary at fixed opacities. */
export function customPalette(primary: string, accent: string): CompanionTheme {
  const rgb = hexToRgb(primary);
  return {
    primary,
    accent,
    surface: rgba(rgb, "0.12"),
    border: rgba(rgb, "0.26"),
    glow: rgba(rgb, "0.20"),
  };
}

/** The value when it is "#" and six hex digits, else the fallback. */
export function validHexColor(value: string, fallback: string): string {
  return /^#[0-9a-fA-F]{6}$/.test(value) ? value : fallback;
}
