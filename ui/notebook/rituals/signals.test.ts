import { describe, expect, it } from "vitest";
import type { ScoredDocument } from "../folder/documents";
import { emptyMeta } from "../folder/frontmatter";
import type { NotebookTask } from "../tasks/extract";
import { at } from "../testing/tempNotebook";
import { suggestedRitual } from "./ritualChoice";
import { notebookHealthSignals } from "./signals";
import { signalChatPrompt, signalTaskText } from "./signalTexts";

function doc(name: string, type: string, updated: string, project = ""): ScoredDocument {
  return { path: `/nb/${name}`, name, content: "", meta: { ...emptyMeta(), type, updated, project }, score: 50 };
}

function tasks(open: number, inProgress: number): NotebookTask[] {
  const task = (status: NotebookTask["status"], index: number): NotebookTask => ({
    text: `Task ${index}`,
    status,
    source: "list",
    path: "/nb/list.md",
    project: "",
    docType: "tracker",
    updated: "",
    score: 10,
    line: index,
  });
  return [
    ...Array.from({ length: open }, (_, index) => task("open", index)),
    ...Array.from({ length: inProgress }, (_, index) => task("in-progress", open + index)),
  ];
}

// Wednesday 4 March 2026; Sunday 8 March; Monday 9 March.
const wednesday = at("2026-03-04T10:00");
const weekly = (updated: string) => doc("2026-W10.md", "weekly", updated);

describe("suggested ritual", () => {
  it.each([
    ["Sunday evening without a weekly note", [], "2026-03-08T20:00", "weekly"],
    ["Monday noon without a weekly note", [], "2026-03-09T12:00", undefined],
    ["Monday morning, weekly note of the Sunday before", [weekly("2026-03-08")], "2026-03-09T09:00", "morning"],
    ["Monday morning, weekly note of the Saturday before", [weekly("2026-03-07")], "2026-03-09T09:00", "weekly"],
    ["Sunday, weekly note of that Sunday", [weekly("2026-03-08")], "2026-03-08T20:00", "evening"],
    ["Wednesday 04:59", [], "2026-03-04T04:59", undefined],
    ["Wednesday 05:00", [], "2026-03-04T05:00", "morning"],
    ["Wednesday 11:59", [], "2026-03-04T11:59", "morning"],
    ["Wednesday 16:59", [], "2026-03-04T16:59", undefined],
    ["Wednesday 17:00", [], "2026-03-04T17:00", "evening"],
  ])("%s gives %s", (_, files, moment, ritual) => {
    expect(suggestedRitual(files as ScoredDocument[], at(moment))).toBe(ritual);
  });

  it("takes the weekly note updated last, the larger name on a tie", () => {
    const files = [
      weekly("2026-03-01"),
      doc("2026-W11.md", "weekly", "2026-03-08"),
      doc("a.md", "weekly", "2026-03-08"),
    ];
    expect(suggestedRitual(files, at("2026-03-09T09:00"))).toBe("morning");
  });
});

describe("health signals", () => {
  it.each([
    ["2026-02-28", undefined],
    [
      "2026-02-27",
      { kind: "stale-weekly", severity: "medium", message: "Your weekly doc hasn't been updated in 5 days." },
    ],
    [
      "2026-02-26",
      { kind: "stale-weekly", severity: "medium", message: "Your weekly doc hasn't been updated in 6 days." },
    ],
    [
      "2026-02-25",
      { kind: "stale-weekly", severity: "high", message: "Your weekly doc hasn't been updated in 7 days." },
    ],
    ["", undefined],
  ])("a weekly note updated %j gives %j", (updated, signal) => {
    expect(notebookHealthSignals([weekly(updated)], [], wednesday)).toEqual(signal ? [signal] : []);
  });

  it("says which week has no weekly note", () => {
    expect(notebookHealthSignals([], [], wednesday)[0]?.message).toBe(
      "No weekly doc found — this week hasn't been set up yet.",
    );
    expect(notebookHealthSignals([], [], at("2026-03-08T10:00"))[0]).toEqual({
      kind: "no-weekly",
      severity: "medium",
      message: "No weekly doc found — the coming week hasn't been set up yet.",
    });
  });

  it("gives one idle signal per project, with its largest age", () => {
    const files = [
      weekly("2026-03-02"),
      doc("home-list.md", "tracker", "2026-02-17", "Home"),
      doc("reading.md", "journal", "2026-01-01", "Books"),
      doc("home-plan.md", "tracker", "2026-02-02", "Home"),
      doc("garden.md", "plan", "2026-02-18"),
      doc("fresh.md", "plan", "2026-02-19", "Fresh"),
    ];
    expect(notebookHealthSignals(files, [], wednesday)).toEqual([
      { kind: "idle-project", subject: "Home", severity: "high", message: "Home hasn't been touched in 30 days." },
      { kind: "idle-project", subject: "garden", severity: "low", message: "garden hasn't been touched in 14 days." },
    ]);
  });

  it.each([
    [21, 1, false],
    [21, 0, true],
    [20, 0, false],
  ])("%i open and %i in progress: backlog signal %s", (open, inProgress, expected) => {
    const signals = notebookHealthSignals([weekly("2026-03-04")], tasks(open, inProgress), wednesday);
    expect(signals).toEqual(
      expected
        ? [
            {
              kind: "growing-backlog",
              severity: "medium",
              message: "21 open tasks and nothing in progress — backlog may be drifting.",
            },
          ]
        : [],
    );
  });

  it("answers only the first three of five signals", () => {
    const files = ["a", "b", "c", "d"].map((name) => doc(`${name}.md`, "plan", "2026-01-01", name));
    const signals = notebookHealthSignals(files, tasks(25, 0), wednesday);
    expect(signals.map((signal) => signal.subject ?? signal.kind)).toEqual(["no-weekly", "a", "b"]);
  });

  it("turns signals into chat requests and inbox tasks", () => {
    const idle = {
      kind: "idle-project",
      subject: "Home",
      severity: "high",
      message: "Home hasn't been touched in 30 days.",
    } as const;
    expect(signalChatPrompt(idle)).toBe(
      "Home hasn't been touched in 30 days. Is it still moving, or should we archive it?",
    );
    expect(signalTaskText(idle)).toBe("Check in on Home");
    expect(signalTaskText({ ...idle, subject: undefined })).toBe("Check in on Home");
    const noWeekly = { kind: "no-weekly", severity: "medium", message: "" } as const;
    expect(signalChatPrompt(noWeekly, at("2026-03-08T10:00"))).toContain("the week starting tomorrow");
    expect(signalChatPrompt(noWeekly, wednesday)).toBe(
      "This week hasn't been set up yet — let's set up the weekly doc now.",
    );
  });
});
