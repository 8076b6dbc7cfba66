// Companions the user makes: the stored record, its editable character sheet
// and the conversions between the two.
import {
  customPalette,
  defaultCustomAccent,
  defaultCustomPrimary,
  validHexColor,
  type CompanionTheme,
} from "./palettes";

export interface CustomCompanion {
  /** A random UUID given at creation and never changed. */
  id: string;
  name: string;
  /** One punchy sentence. */
  hook: string;
  /** Three traits as "word · word · word". */
  tags: string;
  /** Two or three sentences of backstory. */
  lore: string;
  /** Lines each beginning "- ". */
  personality: string;
  voice: string;
  /** A data URL of the avatar image, absent when none was chosen. */
  image?: string;
  initials: string;
  theme: CompanionTheme;
  /** ISO 8601 time of creation, kept across edits. */
  createdAt: string;
}

/** The editable form of a custom companion. */
export interface CharacterSheet {
  name: string;
  hook: string;
  tags: string;
  lore: string;
  personality: string;
  voice: string;
  primary: string;
  accent: string;
  image?: string;
}

export const emptyCharacterSheet: Readonly<CharacterSheet> = Object.freeze({
  name: "",
  hook: "",
  tags: "",
  lore: "",
  personality: "",
  voice: "",
  primary: defaultCustomPrimary,
  accent: defaultCustomAccent,
});

/** Up to two initials of a name: "?" for none, two letters of a single word. */
export function companionInitials(name: string): string {
  const words = name
    .trim()
    .split(/\s+/)
    .filter((word) => word !== "");
  const [first, second] = words;
  if (first === undefined) return "?";
  if (second === undefined) return first.slice(0, 2).toUpperCase();
  return (first.charAt(0) + second.charAt(0)).toUpperCase();
}

/** The stored record of a sheet; a new companion passes a fresh UUID and the current time. */
export function companionFromSheet(sheet: CharacterSheet, id: string, createdAt: string): CustomCompanion {
  const companion: CustomCompanion = {
    id,
    name: sheet.name.trim(),
    hook: sheet.hook.trim(),
    tags: sheet.tags.trim(),
    lore: sheet.lore.trim(),
    personality: sheet.personality.trim(),
    voice: sheet.voice.trim(),
    initials: companionInitials(sheet.name),
    theme: customPalette(
      validHexColor(sheet.primary, defaultCustomPrimary),
      validHexColor(sheet.accent, defaultCustomAccent),
    ),
    createdAt,
  };
  if (sheet.image !== undefined) companion.image = sheet.image;
  return companion;
}

export function sheetFromCompanion(companion: CustomCompanion): CharacterSheet {
  const sheet: CharacterSheet = {
    name: companion.name,
    hook: companion.hook,
    tags: companion.tags,
    lore: companion.lore,
    personality: companion.personality,
    voice: companion.voice,
    primary: validHexColor(companion.theme?.primary ?? "", defaultCustomPrimary),
    accent: validHexColor(companion.theme?.accent ?? "", defaultCustomAccent),
  };
  if (companion.image !== undefined) sheet.image = companion.image;
  return sheet;
}
