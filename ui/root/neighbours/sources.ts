// What the root view uses of the calendar, reminders and GitHub sources. The
// snapshot refresh belongs to the sources subsystem's web side, which does not
// exist yet: until it does, the stand-in reads nothing and answers no summary.
import type { Settings } from "../../shell";

export type AppleSourceName = "Calendar" | "Reminders";

export interface SourcesSummary {
  todayLines: string[];
  reminderCount: number;
  eventCount: number;
  issueCount: number;
  issueRepo: string | null;
  failedSources: AppleSourceName[];
}

/** Refreshes the source snapshots; answers no summary until the sources client exists. */
export async function refreshSources(settings: Settings): Promise<SourcesSummary | undefined> {
  void settings;
  return undefined;
}

/** The Apple sources switched on between two records, Calendar first. */
export function newlyEnabledAppleSources(previous: Settings, next: Settings): AppleSourceName[] {
  const names: AppleSourceName[] = [];
  if (next.appleCalendarEnabled === true && previous.appleCalendarEnabled !== true) names.push("Calendar");
  if (next.appleRemindersEnabled === true && previous.appleRemindersEnabled !== true) names.push("Reminders");
  return names;
}

/** The notice about switched-on sources that could not be read; none when all were read. */
export function appleSourcesHint(
  names: readonly AppleSourceName[],
  summary: SourcesSummary | undefined,
): string | undefined {
  const failed = summary ? names.filter((name) => summary.failedSources.includes(name)) : [...names];
  if (failed.length === 0) return undefined;
  return `${failed.join(" and ")} couldn't be read yet. If macOS just asked for permission, grant it and the next refresh picks it up — otherwise allow Pelmora in System Settings → Privacy & Security → Automation.`;
}
