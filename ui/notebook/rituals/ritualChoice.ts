// Which ritual fits the moment: the weekly review while the week is young and
// not yet set up, else the morning brief or the evening wrap-up by the hour.
import { addDays, localDate, upcomingWeekStart } from "../dates/dates";
import type { ScoredDocument } from "../folder/documents";
import { latestWeeklyDoc } from "./signals";

export type RitualKind = "morning" | "evening" | "weekly";

/** Sunday all day, or Monday before noon. */
export function isWeeklyWindow(now: Date = new Date()): boolean {
  return now.getDay() === 0 || (now.getDay() === 1 && now.getHours() < 12);
}

/** The ritual for now, or undefined when none fits. */
export function suggestedRitual(files: readonly ScoredDocument[], now: Date = new Date()): RitualKind | undefined {
  if (isWeeklyWindow(now)) {
    // The Sunday that closes the week just ending (today, on a Sunday).
    const sunday = localDate(addDays(upcomingWeekStart(now), -1));
    const latest = latestWeeklyDoc(files);
    if (!latest || latest.meta.updated < sunday) return "weekly";
  }
  const hour = now.getHours();
  if (hour >= 5 && hour <= 11) return "morning";
  if (hour >= 17) return "evening";
  return undefined;
}
