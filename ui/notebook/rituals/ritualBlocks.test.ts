import { describe, expect, it } from "vitest";
import type { Followup } from "../followups/followups";
import type { NotebookTask } from "../tasks/extract";
import { at } from "../testing/tempNotebook";
import { dueCheckinsBlock, healthNoticeBlock, ritualBlock, ritualOpener, weeklyNotePath } from "./ritualBlocks";
import type { HealthSignal } from "./signals";
import { carriedOverSection, recalibrationPrompt, weekCompletions } from "./weeklyReview";

const roof: Followup = {
  path: "/nb/Journal/followup-roof.md",
  name: "followup-roof.md",
  relativePath: "Journal/followup-roof.md",
  title: "Roof quote",
  cadence: "monthly",
  cadenceDays: 30,
  lastChecked: "2026-02-01",
  dueOn: "2026-03-03",
};
const stale: HealthSignal = {
  kind: "stale-weekly",
  severity: "high",
  message: "Your weekly doc hasn't been updated in 7 days.",
};
const idle: HealthSignal = {
  kind: "idle-project",
  subject: "Home",
  severity: "low",
  message: "Home hasn't been touched in 15 days.",
};

function done(text: string, completedOn: string): NotebookTask {
  return {
    text,
    status: "done",
    completedOn,
    source: "w",
    path: "/nb/w.md",
    project: "",
    docType: "",
    updated: "",
    score: 1,
    line: 0,
  };
}

describe("weekly review material", () => {
  it("carries over open and in-progress lines once each and drops done ones and this week's", () => {
    const previous = [
      "# Week 9",
      "- [x] Ship the report ✅ 2026-03-01",
      "- [ ] Call the plumber",
      "  - [~] Draft the budget  ",
      "- [ ] call  the PLUMBER",
      "- [ ] Book the dentist",
    ].join("\n");
    expect(carriedOverSection(previous, "- [x] Book the dentist")).toBe(
      "## Carried over\n- [ ] Call the plumber\n- [~] Draft the budget",
    );
    expect(carriedOverSection("- [x] all done")).toBe("");
  });

  it.each([
    ["2025-12-29T09:00", "Weekly/2026-W01.md"],
    ["2025-12-28T20:00", "Weekly/2026-W01.md"],
    ["2026-03-04T10:00", "Weekly/2026-W10.md"],
  ])("proposes the weekly note of %s at %s", (moment, path) => {
    expect(weeklyNotePath(at(moment))).toBe(path);
    expect(ritualBlock("weekly", false, { now: at(moment) })).toContain(`create_note at ${path}`);
  });

  it("lists at most ten completions of the last seven days", () => {
    const tasks = [
      done("Old one", "2026-02-24"),
      ...Array.from({ length: 12 }, (_, index) => done(`Done ${index}`, "2026-02-25")),
    ];
    const text = weekCompletions(tasks, at("2026-03-04T10:00")).split("\n");
    expect(text[0]).toBe("Completed this week (12):");
    expect(text.slice(1, 11)).toEqual(Array.from({ length: 10 }, (_, index) => `- Done ${index} (2026-02-25)`));
    expect(text[11]).toBe("…and 2 more");
    expect(weekCompletions([done("Old one", "2026-02-24")], at("2026-03-04T10:00"))).toBe("");
  });

  it("names this month in the recalibration session's focus heading", () => {
    const prompt = recalibrationPrompt(at("2026-03-04T10:00"));
    expect(prompt.startsWith("## Session: Project Recalibration\n")).toBe(true);
    expect(prompt).toContain("updated: 2026-03-04\nproject: personal\ntags: [orvel, priorities]");
    expect(prompt).toContain("## Active — High Priority\n- [project-name] — [one phrase]");
    expect(prompt).toContain("## Focus: March 2026\n[their 30-day goal]");
    expect(prompt).toContain('"Orvel will now prioritize these projects automatically"');
  });
});

describe("ritual texts", () => {
  it("numbers the weekly steps on through the carry-over and the feedback question", () => {
    const block = ritualBlock("weekly", true, {
      now: at("2026-03-08T20:00"),
      carryover: "## Carried over\n- [ ] Call the plumber",
      doneRollup: "Completed this week (1):\n- Ship it (2026-03-06)",
      followups: [roof],
    });
    const lines = block.split("\n");
    expect(lines.slice(0, 4)).toEqual([
      "## Ritual: Weekly Review",
      "Completed this week (1):",
      "- Ship it (2026-03-06)",
      "",
    ]);
    expect(lines.filter((line) => /^\d\. /.test(line)).map((line) => line.slice(0, 2))).toEqual([
      "1.",
      "2.",
      "3.",
      "4.",
      "5.",
    ]);
    expect(block).toContain('"## Carried over"');
    expect(block).toContain("the coming week's doc (the week starting tomorrow)");
    expect(block).toContain("send_feedback");
    expect(block).toContain(
      "Keep it energising — this should feel like setting up for a good week, not an audit.\n\n## Due check-ins",
    );
    expect(ritualBlock("weekly", false, { now: at("2026-03-09T09:00") })).not.toContain("send_feedback");
  });

  it("writes the evening's journal path for today and gives other kinds only the check-ins", () => {
    const evening = ritualBlock("evening", false, { now: at("2026-03-04T18:00") });
    expect(evening).toContain("Journal/2026-03-04.md");
    expect(evening.endsWith("Aim for under 5 minutes. Don't over-complicate it.")).toBe(true);
    expect(ritualBlock(undefined, false, { followups: [roof] })).toBe(dueCheckinsBlock([roof]));
    expect(ritualBlock("morning", false, {}).startsWith("## Ritual: Morning Brief\n")).toBe(true);
  });

  it("lists due check-ins with the path the tool needs", () => {
    const lines = dueCheckinsBlock([roof]).split("\n");
    expect(lines[0]).toBe("## Due check-ins");
    expect(lines[2]).toBe(
      '- "Roof quote" — every monthly, last checked 2026-02-01 (relativePath: Journal/followup-roof.md)',
    );
    expect(dueCheckinsBlock([])).toBe("");
  });

  it("notes only the first signal, with its kind's offer", () => {
    const notice = healthNoticeBlock([stale, idle]).split("\n");
    expect(notice.slice(0, 2)).toEqual([
      "## Notice: Notebook Health",
      "You've noticed this about the notebook: Your weekly doc hasn't been updated in 7 days.",
    ]);
    expect(notice[2]).toContain("offer a brain dump to refresh what actually matters this week");
    expect(healthNoticeBlock([])).toBe("");
  });

  it.each([
    ["morning", "2026-03-04T08:00", "It's morning. The user is starting their day."],
    ["evening", "2026-03-04T18:00", "It's the end of the workday."],
    ["weekly", "2026-03-08T20:00", "It's Sunday — the coming week starts tomorrow."],
    ["weekly", "2026-03-09T09:00", "It's Monday morning — start of a new week."],
  ] as const)("opens the %s ritual on %s with its line, the health notes and the check-ins", (kind, moment, first) => {
    const parts = ritualOpener(kind, [stale], at(moment), [roof]).split("\n\n");
    expect(parts[0]).toBe(first);
    expect(parts[1]).toBe("Notebook health notes:\n- Your weekly doc hasn't been updated in 7 days.");
    expect(parts[2]).toBe("Recurring check-ins that are due:\n- Roof quote — last checked 2026-02-01, every monthly");
    expect(parts).toHaveLength(4);
  });

  it("opens without a ritual with the signals, or with the check-ins alone", () => {
    const now = at("2026-03-04T14:00");
    expect(ritualOpener(undefined, [idle], now, [])).toBe(
      "Notebook health context:\n- Home hasn't been touched in 15 days.\n\nMention the most relevant signal naturally in your opening.",
    );
    expect(ritualOpener(undefined, [], now, [roof])).toBe(
      "Recurring check-ins that are due:\n- Roof quote — last checked 2026-02-01, every monthly",
    );
    expect(ritualOpener(undefined, [], now, [])).toBe("");
    expect(ritualOpener("morning", [], at("2026-03-04T08:00"), []).split("\n\n")).toHaveLength(2);
  });
});
