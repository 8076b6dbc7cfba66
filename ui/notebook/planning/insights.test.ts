import { describe, expect, it } from "vitest";
import { addDays, localDate } from "../dates/dates";
import { at } from "../testing/tempNotebook";
import type { NotebookTask } from "../tasks/extract";
import { completionInsights } from "./insights";

type Task = Pick<NotebookTask, "status" | "completedOn" | "category">;
const done = (completedOn?: string, category?: string): Task => ({ status: "done", completedOn, category });
const open = (category?: string): Task => ({ status: "open", category });

describe("completionInsights", () => {
  const now = at("2026-03-14T10:00");

  it.each([
    ["today, yesterday and the day before", ["2026-03-14", "2026-03-13", "2026-03-12", "2026-03-10"], 3],
    ["yesterday and the day before, nothing today", ["2026-03-13", "2026-03-12"], 2],
    ["nothing today or yesterday", ["2026-03-12"], 0],
    [
      "a run that reaches outside the window",
      Array.from({ length: 16 }, (_, back) => localDate(addDays(now, -back))),
      16,
    ],
  ])("counts the streak of %s", (_, days, streak) => {
    expect(
      completionInsights(
        days.map((day) => done(day)),
        now,
      ).streak,
    ).toBe(streak);
  });

  it("keeps a completion from 14 days ago out of the window", () => {
    const insights = completionInsights([done("2026-02-28"), done("2026-03-01"), done()], now);
    expect(insights.totalDone).toBe(1);
    expect(insights.beforeTracking).toBe(1);
    expect(insights.byDay).toHaveLength(14);
    expect(insights.byDay[0]).toEqual({ day: "2026-03-01", count: 1 });
    expect(insights.byDay[13]).toEqual({ day: "2026-03-14", count: 0 });
  });

  it("counts a completion after midnight on today's bar", () => {
    const insights = completionInsights([done("2026-03-15")], at("2026-03-15T01:00"));
    expect(insights.totalDone).toBe(1);
    expect(insights.byDay[13]).toEqual({ day: "2026-03-15", count: 1 });
  });

  it("orders categories by done, then open, with uncategorized last", () => {
    const insights = completionInsights(
      [
        done("2026-03-14", "health"),
        done("2026-03-13", "health"),
        done("2026-03-12", "work"),
        open("work"),
        open("work"),
        open("work"),
        open(),
        done("2026-03-14"),
        done("2026-03-13"),
        done("2026-03-12"),
        open("alpha"),
        open("beta"),
        done("2026-01-01", "old"),
      ],
      now,
    );
    expect(insights.byCategory).toEqual([
      { category: "health", done: 2, open: 0 },
      { category: "work", done: 1, open: 3 },
      { category: "alpha", done: 0, open: 1 },
      { category: "beta", done: 0, open: 1 },
      { category: "uncategorized", done: 3, open: 1 },
    ]);
  });

  it("gives zeros for no tasks", () => {
    const insights = completionInsights([], now);
    expect(insights).toMatchObject({ totalDone: 0, beforeTracking: 0, byCategory: [], streak: 0 });
    expect(insights.byDay.every((day) => day.count === 0)).toBe(true);
  });
});
