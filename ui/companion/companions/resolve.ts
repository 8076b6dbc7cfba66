// How the web UI resolves the active companion from the settings record: the
// sidebar list, the display name, the persona block of the system prompt and
// the voice its replies are read in.
import type { Settings } from "../../shell/settings/record";
import { builtInCompanionNames, isBuiltInCompanion, isPlannerVoice, primaryCompanionIds } from "./ids";
import { personaHeading, personaPrompts } from "./personas";

export interface SidebarCompanion {
  /** The companion id. */
  type: string;
  name: string;
}

/** The fields of a stored custom companion, read defensively: the record comes from storage. */
interface StoredCompanionFields {
  id?: unknown;
  name?: unknown;
  hook?: unknown;
  lore?: unknown;
  personality?: unknown;
  voice?: unknown;
}

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function storedCompanion(settings: Pick<Settings, "customCompanions">, id: string): StoredCompanionFields | undefined {
  const record: unknown = settings.customCompanions?.[id];
  return typeof record === "object" && record !== null ? (record as StoredCompanionFields) : undefined;
}

/**
 * The sidebar's companions: the three primary ones (a selected planner voice
 * in the journal's slot), then every stored custom companion in stored order.
 * Display-name overrides are not applied here.
 */
export function sidebarCompanions(
  customCompanions: Settings["customCompanions"] | undefined,
  selected: string,
): SidebarCompanion[] {
  const entries: SidebarCompanion[] = primaryCompanionIds.map((id) => {
    const shown = id === "journal" && isPlannerVoice(selected) ? selected : id;
    return { type: shown, name: builtInCompanionNames[shown] };
  });
  for (const record of Object.values(customCompanions ?? {})) {
    if (typeof record !== "object" || record === null) continue;
    const id = text(record.id);
    if (id === "") continue;
    entries.push({ type: id, name: text(record.name) });
  }
  return entries;
}

function overrideName(settings: Pick<Settings, "companionConfigs">, id: string): string | undefined {
  const name = settings.companionConfigs?.[id]?.name;
  return typeof name === "string" && name.trim() !== "" ? name : undefined;
}

/** The name the chat and the greeting use: an override, else the companion's own name. */
export function companionDisplayName(
  settings: Pick<Settings, "companionConfigs" | "customCompanions">,
  id: string,
): string {
  const override = overrideName(settings, id);
  if (override !== undefined) return override;
  if (isBuiltInCompanion(id)) return builtInCompanionNames[id];
  const name = text(storedCompanion(settings, id)?.name);
  return name !== "" ? name : "Companion";
}

/**
 * The persona block of the system prompt; none without an id or for an id
 * that is neither built in nor stored. A custom companion gets its own
 * character and never the planning contract.
 */
export function companionPersonaBlock(
  settings: Pick<Settings, "customCompanions">,
  id: string | undefined,
): string | undefined {
  if (id === undefined || id === "") return undefined;
  if (isBuiltInCompanion(id)) return personaPrompts[id];
  const record = storedCompanion(settings, id);
  if (record === undefined) return undefined;
  return [
    personaHeading + text(record.name),
    text(record.hook),
    text(record.lore),
    "Personality:\n" + text(record.personality),
    "Voice: " + text(record.voice),
  ].join("\n\n");
}

/** The user's personal context for a companion, empty when none is stored. */
export function companionPersonalContext(settings: Pick<Settings, "companionConfigs">, id: string | undefined): string {
  if (id === undefined || id === "") return "";
  return text(settings.companionConfigs?.[id]?.customPrompt);
}

/** The voice a companion's replies are read in: its own when set, else the settings' voice. */
export function companionVoiceId(settings: Pick<Settings, "companionConfigs" | "voiceId">, id: string): string {
  const own = text(settings.companionConfigs?.[id]?.voiceId);
  return own !== "" ? own : settings.voiceId;
}
