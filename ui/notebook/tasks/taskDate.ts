// Dates written inside task texts: "Wed 3/4" (the inbox due label) or a month
// name with a day, such as "March 4", "Tue, Mar 4th" or "Sept 12, 2026".
import { localDate, msPerDay } from "../dates/dates";

const weekdayMonthDay = /\b(mon|tue|wed|thu|fri|sat|sun)\s+(\d{1,2})\/(\d{1,2})(?!\d)/i;

const monthNumbers: Record<string, number> = {
  jan: 1,
  january: 1,
  feb: 2,
  february: 2,
  mar: 3,
  march: 3,
  apr: 4,
  april: 4,
  may: 5,
  jun: 6,
  june: 6,
  jul: 7,
  july: 7,
  aug: 8,
  august: 8,
  sep: 9,
  sept: 9,
  september: 9,
  oct: 10,
  october: 10,
  nov: 11,
  november: 11,
  dec: 12,
  december: 12,
};

// Longest names first, so "March" is not read as "Mar" followed by "ch".
const monthAlternatives = Object.keys(monthNumbers)
  .sort((a, b) => b.length - a.length)
  .join("|");
const monthDay = new RegExp(
  `\\b(${monthAlternatives})\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?(?!\\d)(?:,?\\s+(\\d{4})(?!\\d))?`,
  "i",
);

/** The local date of year-month-day when that day exists. */
function existingDate(year: number, month: number, day: number): Date | undefined {
  const date = new Date(year, month - 1, day);
  return date.getMonth() === month - 1 && date.getDate() === day ? date : undefined;
}

/** The date a task text names, as "YYYY-MM-DD", or undefined. */
export function parseTaskDate(text: string, now: Date = new Date()): string | undefined {
  const year = now.getFullYear();
  const short = weekdayMonthDay.exec(text);
  if (short) {
    const month = Number(short[2]);
    const day = Number(short[3]);
    const thisYear = existingDate(year, month, day);
    if (thisYear) {
      const longAgo = now.getTime() - thisYear.getTime() > 90 * msPerDay;
      const chosen = longAgo ? existingDate(year + 1, month, day) : thisYear;
      if (chosen) return localDate(chosen);
    }
  }
  const named = monthDay.exec(text);
  if (!named) return undefined;
  const month = monthNumbers[(named[1] ?? "").toLowerCase()] ?? 0;
  const day = Number(named[2]);
  if (named[3]) {
    const date = existingDate(Number(named[3]), month, day);
    return date ? localDate(date) : undefined;
  }
  let nearest: Date | undefined;
  for (const candidateYear of [year - 1, year, year + 1]) {
    const date = existingDate(candidateYear, month, day);
    if (!date) continue;
    const distance = Math.abs(date.getTime() - now.getTime());
    if (!nearest || distance < Math.abs(nearest.getTime() - now.getTime())) nearest = date;
  }
  return nearest ? localDate(nearest) : undefined;
}
