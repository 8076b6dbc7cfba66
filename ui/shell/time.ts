// Time texts shared by the shell's modules.

/** The current time in UTC as ISO 8601 with milliseconds and "Z". */
export function isoNow(now: Date = new Date()): string {
  return now.toISOString();
}

/** The local calendar date of a moment as "YYYY-MM-DD". */
export function localDate(now: Date = new Date()): string {
  const pad = (n: number) => String(n).padStart(2, "0");
  return `${String(now.getFullYear()).padStart(4, "0")}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
}
