import { describe, expect, it } from "vitest";
import { at } from "../testing/tempNotebook";
import type { CalendarEvent } from "./schedule";
import {
  clockLabel,
  nowContextOf,
  rememberCalendarEvents,
  scheduleNowBlock,
  scheduleNowBlockOf,
  taskMinutes,
  tasksThatFit,
} from "./schedule";

const event = (title: string, start: string, end: string, allDay = false): CalendarEvent => ({
  calendar: "Work",
  title,
  start,
  end,
  all_day: allDay,
});

const closing =
  'When recommending what to do, prefer tasks that fit this window (tasks may carry a "~30m" size hint; without one assume ~30 minutes).';

describe("schedule for now", () => {
  it("has no block before the first calendar read, and one after it", () => {
    expect(scheduleNowBlock(at("2026-03-04T10:00"))).toBeUndefined();
    rememberCalendarEvents([]);
    expect(scheduleNowBlock(at("2026-03-04T10:00"))).toBe(
      `## Schedule Now\n\nIt is 10:00 AM. No more events today — the rest of the day is open.\n${closing}`,
    );
  });

  it("names the event under way and the next one", () => {
    const context = nowContextOf(
      [
        event("Lunch", "2026-03-04T11:00", "2026-03-04T12:00"),
        event("Standup", "2026-03-04T09:30", "2026-03-04T10:30"),
        event("Holiday", "2026-03-04", "2026-03-05", true),
      ],
      at("2026-03-04T10:00"),
    );
    expect(context.gapMinutes).toBeUndefined();
    expect(scheduleNowBlockOf(context)).toBe(
      `## Schedule Now\n\nIt is 10:00 AM. In "Standup" until 10:30 AM. Next after that: "Lunch" at 11:00 AM.\n${closing}`,
    );
  });

  it("counts the free minutes until the next event of today only", () => {
    const context = nowContextOf(
      [
        event("Tomorrow", "2026-03-05T09:00", "2026-03-05T10:00"),
        event("Review", "2026-03-04T10:47", "2026-03-04T11:30"),
      ],
      at("2026-03-04T10:00"),
    );
    expect(context.gapMinutes).toBe(47);
    expect(scheduleNowBlockOf(context)).toContain('Free until "Review" at 10:47 AM — about 47 minutes available.');
  });

  it.each([
    ["2026-03-04T00:05", "12:05 AM"],
    ["2026-03-04T09:05", "9:05 AM"],
    ["2026-03-04T12:00", "12:00 PM"],
    ["2026-03-04T23:59", "11:59 PM"],
  ])("labels %s as %s", (moment, label) => {
    expect(clockLabel(at(moment))).toBe(label);
  });
});

describe("task sizes", () => {
  it.each([
    ["Write ~2h", 120],
    ["Call ~ 45 min", 45],
    ["Plan ~90m", 90],
    ["Read ~1 hrs", 60],
    ["Tidy ~30minutes", 30],
    ["No hint", 30],
  ])("reads %s as %i minutes", (text, minutes) => {
    expect(taskMinutes({ text })).toBe(minutes);
  });

  it("keeps the tasks that fit with five minutes to spare, in progress first", () => {
    const tasks = [
      { text: "A ~30m", status: "open" as const, score: 90 },
      { text: "B ~31m", status: "open" as const, score: 99 },
      { text: "C ~10m", status: "in-progress" as const, score: 10 },
      { text: "D ~5m", status: "open" as const, score: 50 },
      { text: "E ~5m", status: "open" as const, score: 40 },
    ];
    expect(tasksThatFit(tasks, 25).map((task) => task.text)).toEqual(["C ~10m", "A ~30m", "D ~5m"]);
  });
});
