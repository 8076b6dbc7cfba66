import { describe, expect, it } from "vitest";
import type { DailyPlanSource } from "./dailyPlan";
import { committedPlanNote, dailyPlanPath, parseDailyPlan, renderDailyPlan } from "./dailyPlan";
import { focusItemFromLine, focusLineText, parseFocusLine } from "./focusLine";

const plan: DailyPlanSource = {
  date: "Wednesday, March 4",
  classify: {
    items: [
      { task: { text: "Call the bank", id: "t-a1b2c3" }, bucket: "quick-win", minutes: 15, project: "", flags: [] },
      {
        task: { text: "Draft Q2 plan — v2" },
        bucket: "focus-block",
        minutes: 90,
        project: "work",
        flags: ["overdue", "stale"],
      },
    ],
  },
  calendar: { todayLines: ["9:30 AM Standup"] },
  doctor: { signals: [{ message: "Inbox has 12 open items" }] },
  onYourPlate: "Two things today.",
};

const rendered = [
  "---",
  "type: daily",
  "status: active",
  "updated: 2026-03-04",
  "---",
  "",
  "# Daily Plan — Wednesday, March 4",
  "",
  "## Focus",
  "",
  "1. Call the bank — Quick win · ~15m ·  · ^t-a1b2c3",
  "2. Draft Q2 plan — v2 — Focus block · ~90m · work · overdue · stale",
  "",
  "## Calendar",
  "",
  "- 9:30 AM Standup",
  "",
  "## Signals",
  "",
  "- Inbox has 12 open items",
  "",
  "## Summary",
  "",
  "Two things today.",
  "",
].join("\n");

describe("daily plan file", () => {
  it("renders the plan byte for byte", () => {
    expect(dailyPlanPath("2026-03-04")).toBe("Journal/daily/2026-03-04.md");
    expect(renderDailyPlan(plan, "2026-03-04")).toBe(rendered);
  });

  it("parses the rendered file back, ignoring a Done section", () => {
    const withDone = `${rendered}\n## Done\n\n- [x] Filed ✅ 2026-03-03 ^t-zzzzzz\n`;
    expect(parseDailyPlan(withDone)).toEqual({
      day: "2026-03-04",
      dateLabel: "Wednesday, March 4",
      focus: [
        { text: "Call the bank", bucket: "quick-win", minutes: 15, project: "", flags: [], id: "t-a1b2c3" },
        {
          text: "Draft Q2 plan — v2",
          bucket: "focus-block",
          minutes: 90,
          project: "work",
          flags: ["overdue", "stale"],
        },
      ],
      calendar: ["9:30 AM Standup"],
      signals: ["Inbox has 12 open items"],
      summary: "Two things today.",
    });
  });

  it("renders a plan without focus items without the Focus section", () => {
    const empty: DailyPlanSource = {
      ...plan,
      classify: { items: [] },
      calendar: { todayLines: [] },
      doctor: { signals: [] },
    };
    const text = renderDailyPlan(empty, "2026-03-04");
    expect(text).toBe(
      "---\ntype: daily\nstatus: active\nupdated: 2026-03-04\n---\n\n# Daily Plan — Wednesday, March 4\n\n## Summary\n\nTwo things today.\n",
    );
    const parsed = parseDailyPlan(text);
    expect(parsed?.focus).toEqual([]);
    expect(committedPlanNote(parsed!)).toBe("");
  });

  it.each([
    ["no frontmatter", "# Daily Plan — x\n\n## Focus\n\n1. A — Admin · ~5m"],
    ["another type", "---\ntype: weekly\n---\n# Daily Plan — x"],
  ])("is not read from a note with %s", (_, text) => {
    expect(parseDailyPlan(text)).toBeUndefined();
  });

  it("reads CR LF files, joins the summary and skips indented and foreign lines", () => {
    const text =
      "---\r\ntype: daily\r\n---\r\n## Focus\r\n1. Thing — admin · ~10m · home\r\n  2. Indented — Admin · ~5m\r\nnot a focus line\r\n## Summary\r\n\r\n line one \r\nline two\r\n# Other\r\nafter\r\n";
    const parsed = parseDailyPlan(text);
    expect(parsed?.focus).toEqual([{ text: "Thing", bucket: "admin", minutes: 10, project: "home", flags: [] }]);
    expect(parsed?.summary).toBe("line one line two");
    expect(parsed?.day).toBe("");
  });
});

describe("focus entries", () => {
  it.each([
    ["the empty project of a rendered line", "Call — Quick win · ~15m ·", { project: "", flags: [] }],
    ["a trailing blank after the empty project", "Call — Quick win · ~15m · ", { project: "", flags: [] }],
    ["a task text holding the separator", "A — B — Admin · ~15m · home", { text: "A — B", project: "home" }],
    [
      "fields that are no flag",
      "Fix — Admin · ~15m · home · urgent · ^t-abc123",
      { project: "home", flags: [], id: "t-abc123" },
    ],
    [
      "an empty project between flags",
      "Fix — focus BLOCK · ~45m ·  · blocked",
      { bucket: "focus-block", flags: ["blocked"] },
    ],
  ])("reads %s", (_, entry, expected) => {
    expect(parseFocusLine(entry)).toMatchObject(expected);
  });

  it.each([
    ["no separator", "Just a task"],
    ["an unknown bucket", "Task — Deep work · ~15m"],
    ["minutes without ~", "Task — Admin · 15m"],
  ])("gives nothing for %s, and a 30-minute focus block as the fallback", (_, entry) => {
    expect(parseFocusLine(entry)).toBeUndefined();
    expect(focusItemFromLine(` ${entry} `)).toEqual({
      text: entry,
      bucket: "focus-block",
      minutes: 30,
      project: "",
      flags: [],
    });
    expect(focusLineText(entry)).toBe(entry);
  });
});

describe("committed plan note", () => {
  it("lists the focus and the signals for the chat's opening", () => {
    expect(committedPlanNote(parseDailyPlan(rendered)!)).toBe(
      [
        "The user already ran their daily setup — this is today's committed plan. Focus: 1. Call the bank (Quick win, ~15m); 2. Draft Q2 plan — v2 (Focus block, ~90m, overdue/stale).",
        "Noted during setup: Inbox has 12 open items.",
        "Ground anything you say about today's priorities in this committed plan — don't re-derive a different list.",
      ].join("\n"),
    );
  });
});
