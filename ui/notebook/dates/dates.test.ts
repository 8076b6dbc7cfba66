import { describe, expect, it } from "vitest";
import { at } from "../testing/tempNotebook";
import {
  addDays,
  daysBetween,
  isCalendarDate,
  isoWeekNumber,
  isoWeekYear,
  localDate,
  logicalDay,
  upcomingWeekStart,
  weekStart,
} from "./dates";

describe("logical day", () => {
  it.each([
    ["2026-03-05T03:59", "2026-03-04"],
    ["2026-03-05T04:00", "2026-03-05"],
    ["2026-03-01T00:30", "2026-02-28"],
    ["2026-01-01T02:00", "2025-12-31"],
  ])("at %s is %s", (moment, day) => {
    expect(logicalDay(at(moment))).toBe(day);
  });

  it("leaves the calendar date alone before 04:00", () => {
    expect(localDate(at("2026-03-05T03:59"))).toBe("2026-03-05");
  });
});

describe("weeks", () => {
  it("starts a Sunday's week on the Monday before, and the upcoming week on the next day", () => {
    const sunday = at("2026-03-08T21:00");
    expect(localDate(weekStart(sunday))).toBe("2026-03-02");
    expect(localDate(upcomingWeekStart(sunday))).toBe("2026-03-09");
    expect(localDate(upcomingWeekStart(at("2026-03-04T09:00")))).toBe("2026-03-02");
  });

  it.each([
    ["2025-12-29", 1, 2026],
    ["2027-01-01", 53, 2026],
    ["2026-03-04", 10, 2026],
    ["2026-01-01", 1, 2026],
    ["2021-01-03", 53, 2020],
  ])("gives %s the ISO week %i of %i", (day, week, year) => {
    const date = at(`${day}T12:00`);
    expect(isoWeekNumber(date)).toBe(week);
    expect(isoWeekYear(date)).toBe(year);
  });
});

describe("day arithmetic", () => {
  it("adds calendar days across month, year and leap-day ends", () => {
    expect(localDate(addDays(at("2026-01-31T15:00"), 30))).toBe("2026-03-02");
    expect(localDate(addDays(at("2024-03-01T00:00"), -1))).toBe("2024-02-29");
    expect(localDate(addDays(at("2026-12-31T23:59"), 1))).toBe("2027-01-01");
    expect(addDays(at("2026-03-04T15:00"), 0).getHours()).toBe(0);
  });

  it("counts days between dates read as 00:00 UTC and date-times", () => {
    expect(daysBetween("2026-03-01", "2026-03-04")).toBe(3);
    expect(daysBetween("2026-03-04", "2026-03-01")).toBe(-3);
    expect(daysBetween("2026-03-01", "2026-03-01T23:59Z")).toBe(0);
    expect(Number.isNaN(daysBetween("someday", "2026-03-01"))).toBe(true);
  });

  it.each([
    ["2024-02-29", true],
    ["2026-02-29", false],
    ["2026-13-01", false],
    ["2026-3-1", false],
  ])("tells whether %s is a calendar date", (text, valid) => {
    expect(isCalendarDate(text)).toBe(valid);
  });
});
