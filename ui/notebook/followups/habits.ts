// The habit streak: consecutive days, up to today or yesterday, that the habit
// note "Journal/orvel-habits.md" names.
import type { NotebookFs } from "../fileAccess/fileAccess";
import { addDays, isCalendarDate, localDate, parseLocalDate } from "../dates/dates";
import { joinPath } from "../folder/paths";

export const habitNotePath = "Journal/orvel-habits.md";

/** The streak a habit note's text gives on the day of `now`. */
export function streakOfHabitText(text: string, now: Date = new Date()): number {
  const days = [...new Set(text.match(/\b\d{4}-\d{2}-\d{2}\b/g) ?? [])].sort().reverse();
  const newest = days[0];
  if (newest === undefined || (newest !== localDate(now) && newest !== localDate(addDays(now, -1)))) return 0;
  let streak = 1;
  let last = parseLocalDate(newest);
  for (const day of days.slice(1)) {
    if (!last || !isCalendarDate(day) || day !== localDate(addDays(last, -1))) break;
    streak++;
    last = parseLocalDate(day);
  }
  return streak;
}

/** The habit streak of the home; 0 when there is no home or no readable habit note. */
export async function habitStreak(fs: NotebookFs, home: string, now: Date = new Date()): Promise<number> {
  if (!home.trim()) return 0;
  try {
    return streakOfHabitText(await fs.readTextFile(joinPath(home, habitNotePath)), now);
  } catch {
    return 0;
  }
}
