// Local calendar dates "YYYY-MM-DD", the logical day that rolls over at 04:00,
// and Monday-based weeks. Arithmetic is done on the calendar, so a change of
// daylight-saving time never shifts a day.

export const dayRolloverHour = 4;
export const msPerDay = 86_400_000;

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

/** The local calendar date of a moment as "YYYY-MM-DD". */
export function localDate(date: Date = new Date()): string {
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1, 2)}-${pad(date.getDate(), 2)}`;
}

/** Local midnight of the calendar day n days after the date's day (n may be negative). */
export function addDays(date: Date, n: number): Date {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() + n);
}

/** The planning day: before 04:00 the previous calendar day. */
export function logicalDay(now: Date = new Date()): string {
  return localDate(now.getHours() < dayRolloverHour ? addDays(now, -1) : now);
}

/** Local midnight of the Monday of the date's week (a Sunday ends its week). */
export function weekStart(date: Date): Date {
  return addDays(date, -((date.getDay() + 6) % 7));
}

/** On a Sunday the coming Monday, otherwise the Monday of the date's week. */
export function upcomingWeekStart(date: Date = new Date()): Date {
  return date.getDay() === 0 ? addDays(date, 1) : weekStart(date);
}

// Whole days between two calendar dates, free of time-zone offsets.
function calendarDayNumber(date: Date): number {
  return Math.round(Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) / msPerDay);
}

/** The Thursday that decides the date's ISO week and week-numbering year. */
function isoThursday(date: Date): Date {
  return addDays(weekStart(date), 3);
}

/** The ISO 8601 week number (1–53). */
export function isoWeekNumber(date: Date): number {
  const thursday = isoThursday(date);
  const firstThursday = isoThursday(new Date(thursday.getFullYear(), 0, 4));
  return 1 + Math.round((calendarDayNumber(thursday) - calendarDayNumber(firstThursday)) / 7);
}

/** The ISO week-numbering year: the calendar year of the week's Thursday. */
export function isoWeekYear(date: Date): number {
  return isoThursday(date).getFullYear();
}

const dateOnly = /^(\d{4})-(\d{2})-(\d{2})$/;
const dateTime = /^\d{4}-\d{2}-\d{2}[T ]\d{2}:\d{2}(:\d{2}(\.\d+)?)?(Z|[+-]\d{2}:?\d{2})?$/;

/**
 * The instant a date text names: a date alone is 00:00 UTC of that date, a
 * date-time is read as ISO 8601 (local time without a zone). Any other text
 * names no instant (NaN).
 */
export function instantOf(value: string | Date): number {
  if (value instanceof Date) return value.getTime();
  const text = value.trim();
  const day = dateOnly.exec(text);
  if (day) {
    if (!isCalendarDate(text)) return Number.NaN;
    return Date.UTC(Number(day[1]), Number(day[2]) - 1, Number(day[3]));
  }
  return dateTime.test(text) ? Date.parse(text.replace(" ", "T")) : Number.NaN;
}

/** ⌊(b − a) / one day⌋; NaN when either names no instant. */
export function daysBetween(a: string | Date, b: string | Date): number {
  return Math.floor((instantOf(b) - instantOf(a)) / msPerDay);
}

/** "YYYY-MM-DD" naming a day that exists in that month and year. */
export function isCalendarDate(text: string): boolean {
  const match = dateOnly.exec(text);
  if (!match) return false;
  const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
  const date = new Date(Date.UTC(year, month - 1, day));
  return date.getUTCFullYear() === year && date.getUTCMonth() === month - 1 && date.getUTCDate() === day;
}

/** Local midnight of a "YYYY-MM-DD" text; undefined for anything else. */
export function parseLocalDate(text: string): Date | undefined {
  if (!isCalendarDate(text)) return undefined;
  const [year, month, day] = text.split("-").map(Number) as [number, number, number];
  const date = new Date(year, month - 1, day);
  // Years below 100 would otherwise be read as 19xx.
  date.setFullYear(year);
  return date;
}

/** The short English weekday name ("Mon" … "Sun"). */
export function shortWeekday(date: Date): string {
  return (weekdayNames[date.getDay()] ?? "").slice(0, 3);
}

/** English weekday names, Sunday first, as `Date.getDay()` numbers them. */
export const weekdayNames = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];

/** English month names, January first, as `Date.getMonth()` numbers them. */
export const monthNames = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
];
