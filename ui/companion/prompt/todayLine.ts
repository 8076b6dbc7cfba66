// The date line of every request. It names the calendar date and the local
// time at the moment the request is built (not the planning day, which rolls
// over at 04:00), so the model can tell past events from coming ones.

import { monthNames, weekdayNames } from "../../notebook/dates/dates";

const pad = (value: number) => String(value).padStart(2, "0");

export function todayLine(now: Date = new Date()): string {
  const longDate = `${weekdayNames[now.getDay()]}, ${monthNames[now.getMonth()]} ${now.getDate()}, ${now.getFullYear()}`;
  const isoDate = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
  const time = `${pad(now.getHours())}:${pad(now.getMinutes())}`;
  return `Today is ${longDate} (${isoDate}), local time ${time}.`;
}
