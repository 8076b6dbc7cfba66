// Dates and times as the daily setup shows them, in US English.

import { monthNames, weekdayNames } from "../dates/dates";

/** "Monday, August 10": the local weekday, month name and day number. */
export function setupDateLabel(date: Date): string {
  return `${weekdayNames[date.getDay()]}, ${monthNames[date.getMonth()]} ${date.getDate()}`;
}

/** "14:05" → "2:05 PM", "00:30" → "12:30 AM". */
export function twelveHourTime(hoursAndMinutes: string): string {
  const [hourText = "0", minuteText = "0"] = hoursAndMinutes.split(":");
  const hour = Number(hourText);
  return `${hour % 12 || 12}:${minuteText.padStart(2, "0")} ${hour < 12 ? "AM" : "PM"}`;
}

/** The day of the year, 1 on 1 January. */
export function dayOfYear(date: Date): number {
  const start = Date.UTC(date.getFullYear(), 0, 1);
  return Math.round((Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) - start) / 86_400_000) + 1;
}
