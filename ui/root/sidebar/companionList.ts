// The sidebar's companion list: the entries with their tooltips, and the
// collapse switch that the sidebar saves itself.
import { sidebarCompanions } from "../../companion/companions/resolve";
import { companionShortcutLabel, type Settings } from "../../shell";

export interface CompanionEntry {
  type: string;
  name: string;
  tooltip: string;
}

export function companionEntries(settings: Settings, selected: string): CompanionEntry[] {
  return sidebarCompanions(settings.customCompanions, selected).map((entry, index) => {
    const label = companionShortcutLabel(index + 1);
    return { ...entry, tooltip: label ? `${entry.name} (${label})` : entry.name };
  });
}

/** Only an exact true collapses the list. */
export function companionListCollapsed(settings: Settings): boolean {
  return settings.companionListCollapsed === true;
}

export function collapseTogglePatch(settings: Settings): Partial<Settings> {
  return { companionListCollapsed: !companionListCollapsed(settings) };
}
