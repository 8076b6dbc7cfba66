// Where the user stands in today's calendar (in an event, or free until the
// next one) and which tasks fit the free gap.
import { localDate } from "../dates/dates";
import type { TaskStatus } from "../tasks/taskLine";

/** A calendar event as the calendar source reads it; times are local, without a zone. */
export interface CalendarEvent {
  calendar: string;
  title: string;
  start: string;
  end: string;
  all_day: boolean;
}

export interface NowContext {
  now: Date;
  current?: CalendarEvent;
  next?: CalendarEvent;
  gapMinutes?: number;
}

export const defaultTaskMinutes = 30;

interface RememberedEvents {
  events: CalendarEvent[];
  readAt: Date;
}

let remembered: RememberedEvents | undefined;

/** Keeps the events of the latest calendar read, replacing the previous ones. */
export function rememberCalendarEvents(events: CalendarEvent[], readAt: Date = new Date()): void {
  remembered = { events: [...events], readAt };
}

/** Where the user stands among the given events at `now`. */
export function nowContextOf(events: readonly CalendarEvent[], now: Date): NowContext {
  const today = localDate(now);
  const timed = events
    .filter((event) => !event.all_day && event.start.startsWith(today))
    .sort((a, b) => (a.start < b.start ? -1 : a.start > b.start ? 1 : 0));
  const at = now.getTime();
  const current = timed.find((event) => Date.parse(event.start) <= at && at < Date.parse(event.end));
  const next = timed.find((event) => Date.parse(event.start) > at);
  const context: NowContext = { now };
  if (current) context.current = current;
  if (next) context.next = next;
  if (!current && next) context.gapMinutes = Math.max(0, Math.round((Date.parse(next.start) - at) / 60_000));
  return context;
}

/** The user's place in the remembered events; undefined before the first calendar read. */
export function nowContext(now: Date = new Date()): NowContext | undefined {
  return remembered ? nowContextOf(remembered.events, now) : undefined;
}

/** "9:05 AM": the hour unpadded, two-digit minutes. */
export function clockLabel(date: Date): string {
  const hours = date.getHours();
  const minutes = String(date.getMinutes()).padStart(2, "0");
  return `${hours % 12 || 12}:${minutes} ${hours < 12 ? "AM" : "PM"}`;
}

function whereTheUserStands(context: NowContext): string {
  const { current, next } = context;
  if (current) {
    const after = next ? ` Next after that: "${next.title}" at ${clockLabel(new Date(next.start))}.` : "";
    return `In "${current.title}" until ${clockLabel(new Date(current.end))}.${after}`;
  }
  if (next) {
    return `Free until "${next.title}" at ${clockLabel(new Date(next.start))} — about ${context.gapMinutes} minutes available.`;
  }
  return "No more events today — the rest of the day is open.";
}

/** The "## Schedule Now" block of a context. */
export function scheduleNowBlockOf(context: NowContext): string {
  return [
    "## Schedule Now",
    "",
    `It is ${clockLabel(context.now)}. ${whereTheUserStands(context)}`,
    'When recommending what to do, prefer tasks that fit this window (tasks may carry a "~30m" size hint; without one assume ~30 minutes).',
  ].join("\n");
}

/** The chat's schedule block; undefined before the first calendar read. */
export function scheduleNowBlock(now: Date = new Date()): string | undefined {
  const context = nowContext(now);
  return context ? scheduleNowBlockOf(context) : undefined;
}

/** Minutes of a task's "~30m" or "~2h" size hint; 30 without one. */
export function taskMinutes(task: { text: string }): number {
  const hint = /~\s*(\d+)\s*(mins|min|m|hrs|hr|h)\b/i.exec(task.text);
  if (!hint) return defaultTaskMinutes;
  const amount = Number(hint[1]);
  return (hint[2] ?? "").toLowerCase().startsWith("h") ? amount * 60 : amount;
}

/** Up to `max` tasks that fit the gap (with 5 minutes to spare), in-progress first, then by score. */
export function tasksThatFit<T extends { text: string; status: TaskStatus; score: number }>(
  tasks: readonly T[],
  gapMinutes: number,
  max = 3,
): T[] {
  return tasks
    .filter((task) => taskMinutes(task) <= gapMinutes + 5)
    .sort((a, b) => {
      const progress = Number(b.status === "in-progress") - Number(a.status === "in-progress");
      return progress !== 0 ? progress : b.score - a.score;
    })
    .slice(0, max);
}
