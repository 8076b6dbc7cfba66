// The four colour themes. A theme is a fixed set of tokens written as custom
// properties on the document; the style sheet draws every view from them, so
// switching a theme re-renders nothing.

export const themeTokenNames = [
  "bg",
  "surface",
  "chrome",
  "panel",
  "sunken",
  "well",
  "ink",
  "text",
  "muted",
  "hairline",
  "outline",
  "outline-variant",
  "accent-soft",
  "accent-soft-ink",
  "on-accent",
  "attention",
  "positive",
  "negative",
  "scrim",
] as const;

export type ThemeToken = (typeof themeTokenNames)[number];

export interface AppTheme {
  id: string;
  name: string;
  blurb: string;
  scheme: "dark" | "light";
  tokens: Readonly<Record<ThemeToken, string>>;
}

export const defaultThemeId = "dark";

export const themes: readonly AppTheme[] = [
  {
    id: "dark",
    name: "Orvel Dark",
    blurb: "The original — graphite and vibrancy, warm red-tinted edges.",
    scheme: "dark",
    tokens: {
      bg: "rgba(19, 19, 21, 0.55)",
      surface: "#131315",
      chrome: "#2c2c2e",
      panel: "#232325",
      sunken: "#1c1c1e",
      well: "rgba(0, 0, 0, 0.28)",
      ink: "#ffffff",
      text: "#e4e2e4",
      muted: "#e3beba",
      hairline: "rgba(255, 255, 255, 0.10)",
      outline: "#aa8985",
      "outline-variant": "#5b403d",
      "accent-soft": "#e3beba",
      "accent-soft-ink": "#4a4143",
      "on-accent": "#ffffff",
      attention: "#fbbf24",
      positive: "#34d399",
      negative: "#f87171",
      scrim: "rgba(0, 0, 0, 0.6)",
    },
  },
  {
    id: "paper",
    name: "Paper",
    blurb: "Sepia notebook stock — warm cream page, brown ink.",
    scheme: "light",
    tokens: {
      bg: "rgba(242, 233, 216, 0.94)",
      surface: "#f3ead8",
      chrome: "#e7dbc3",
      panel: "#efe4ce",
      sunken: "#e2d5ba",
      well: "rgba(58, 42, 24, 0.09)",
      ink: "#2b2013",
      text: "#2b2013",
      muted: "#6b543a",
      hairline: "rgba(58, 42, 24, 0.22)",
      outline: "#8a6f4c",
      "outline-variant": "#c3ae8c",
      "accent-soft": "#4a3a28",
      "accent-soft-ink": "#3a2c1c",
      "on-accent": "#ffffff",
      attention: "#5c3200",
      positive: "#1f5d3f",
      negative: "#8f2318",
      scrim: "rgba(41, 30, 18, 0.55)",
    },
  },
  {
    id: "eink",
    name: "E-Ink",
    blurb: "Neutral e-reader grey — flat, matte, glare-free.",
    scheme: "light",
    tokens: {
      bg: "rgba(243, 243, 241, 0.95)",
      surface: "#f4f4f2",
      chrome: "#e6e6e3",
      panel: "#ededea",
      sunken: "#e0e0dd",
      well: "rgba(24, 24, 27, 0.08)",
      ink: "#1c1c1f",
      text: "#1c1c1f",
      muted: "#55555c",
      hairline: "rgba(24, 24, 27, 0.22)",
      outline: "#6f6f77",
      "outline-variant": "#b6b6bc",
      "accent-soft": "#3a3a42",
      "accent-soft-ink": "#2a2a30",
      "on-accent": "#ffffff",
      attention: "#4a3400",
      positive: "#14532d",
      negative: "#7f1d1d",
      scrim: "rgba(20, 20, 22, 0.5)",
    },
  },
  {
    id: "contrast",
    name: "High Contrast",
    blurb: "Pure black page, full-strength ink, borders that hold up.",
    scheme: "dark",
    tokens: {
      bg: "rgba(0, 0, 0, 0.92)",
      surface: "#000000",
      chrome: "#1a1a1e",
      panel: "#111114",
      sunken: "#08080a",
      well: "rgba(255, 255, 255, 0.10)",
      ink: "#ffffff",
      text: "#ffffff",
      muted: "#e8e8ea",
      hairline: "rgba(255, 255, 255, 0.42)",
      outline: "#d8d8dc",
      "outline-variant": "#8a8a90",
      "accent-soft": "#ffffff",
      "accent-soft-ink": "#c8c8cc",
      "on-accent": "#0a0a0c",
      attention: "#fcd34d",
      positive: "#6ee7b7",
      negative: "#fca5a5",
      scrim: "rgba(0, 0, 0, 0.78)",
    },
  },
];

/**
 * The strength at which each theme draws text written as white at one of the
 * faint grades, for the style sheet's "--ink-<grade>" variables. Grades that
 * are not listed keep their own strength in every theme.
 */
export const inkRamp: Readonly<Record<string, Readonly<Record<number, string>>>> = {
  dark: { 20: "47%", 25: "47.6%", 30: "48.2%", 35: "48.8%", 40: "49.4%", 50: "50%", 55: "55%", 60: "60%" },
  paper: { 20: "65%", 25: "65.6%", 30: "66.2%", 35: "66.9%", 40: "67.5%", 50: "68.1%", 55: "68.8%", 60: "69.4%" },
  eink: { 20: "62%", 25: "63%", 30: "64%", 35: "65%", 40: "66%", 50: "67%", 55: "68%", 60: "69%" },
  contrast: { 20: "45%", 25: "46%", 30: "47%", 35: "48%", 40: "49%", 50: "50%", 55: "55%", 60: "60%" },
};

/** The theme with this id, else the default theme. */
export function findTheme(id: string | undefined | null): AppTheme {
  return themes.find((theme) => theme.id === id) ?? (themes.find((theme) => theme.id === defaultThemeId) as AppTheme);
}

/** Writes a theme onto the document (attribute and token properties) and answers it. */
export function applyTheme(id: string | undefined | null, doc: Document | undefined = globalThis.document): AppTheme {
  const theme = findTheme(id);
  if (!doc) return theme;
  const root = doc.documentElement;
  root.setAttribute("data-theme", theme.id);
  for (const token of themeTokenNames) root.style.setProperty(`--app-${token}`, theme.tokens[token]);
  return theme;
}

const rampGrades = new Set([20, 25, 30, 35, 40, 50, 55, 60]);

/**
 * A colour written as white at some percentage, drawn as the theme's ink at
 * that strength; the faint grades go through the theme's ramp variables.
 */
export function inkColor(percent: number): string {
  const strength = rampGrades.has(percent) ? `var(--ink-${percent}, ${percent}%)` : `${percent}%`;
  return `color-mix(in oklab, var(--app-ink) ${strength}, transparent)`;
}
