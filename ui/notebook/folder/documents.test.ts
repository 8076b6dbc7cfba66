import { describe, expect, it } from "vitest";
import { at } from "../testing/tempNotebook";
import { documentKind, documentScore, journalEntries, journalEntry } from "./documents";
import { emptyMeta } from "./frontmatter";

const meta = (fields: Partial<ReturnType<typeof emptyMeta>>) => ({ ...emptyMeta(), ...fields });

describe("documentScore", () => {
  const now = new Date(Date.UTC(2026, 2, 11, 12, 0));

  it.each([
    ["a -Print note, whatever its type", meta({ type: "weekly" }), "Week-Print.md", -1],
    ["an archived note", meta({ type: "plan", status: "archived" }), "plan.md", -1],
    ["a weekly note updated 10.5 days ago", meta({ type: "weekly", updated: "2026-03-01" }), "w.md", 120],
    ["a weekly note updated 40 days ago", meta({ type: "weekly", updated: "2026-01-30" }), "w.md", 100],
    ["a weekly note updated 6 hours ahead", meta({ type: "weekly", updated: "2026-03-11T18:00Z" }), "w.md", 131],
    ["a note without type or date", meta({}), "x.md", 20],
    ["a note whose date does not parse", meta({ type: "journal", updated: "soon" }), "x.md", 60],
  ])("scores %s", (_, noteMeta, fileName, score) => {
    expect(documentScore(noteMeta, fileName, now)).toBe(score);
  });

  it.each([
    ["2026-03-04T04:00", 150],
    ["2026-03-05T03:59", 150],
    ["2026-03-04T03:59", 8],
    ["2026-03-05T04:00", 8],
  ])("scores the daily note of 4 March at %s as %i", (moment, score) => {
    expect(documentScore(meta({ type: "daily", updated: "2026-03-04" }), "2026-03-04.md", at(moment))).toBe(score);
  });
});

describe("documentKind", () => {
  it.each([
    ["Journal/orvel-habits.md", "2026-03-04", "app"],
    ["Skills/tour.md", "prose", "mind"],
    ["Profile.md", "some prose", "journal"],
    ["Journal/daily/2026-03-04.md", "---\ntype: daily\n---\nprose", "today"],
    ["Weekly/2026-W10.md", "---\ntype: weekly\n---\n", "week"],
    ["Journal/hat.md", "---\ntype: hat\n---\n", "mind"],
    ["Journal/list.md", "---\ntype: tracker\n---\n# Tasks\n\n- [ ] one\n  * [>] moved\n- [/] half", "tasks"],
    ["Journal/mixed.md", "# Tasks\n- [ ] one\nA thought.", "journal"],
  ])("sorts %s as %s", (relativePath, text, kind) => {
    expect(documentKind(relativePath, text)).toBe(kind);
  });
});

describe("journal entries", () => {
  it("takes the opening heading as title, else the file name", () => {
    expect(
      journalEntry("/nb/Journal/a.md", "Journal/a.md", "---\nupdated: 2026-03-01\n---\n\n## Big day\n\nWe went."),
    ).toEqual({
      path: "/nb/Journal/a.md",
      title: "Big day",
      folder: "Journal",
      updated: "2026-03-01",
      body: "We went.",
    });
    expect(journalEntry("/nb/idea.md", "idea.md", "Just prose.")?.title).toBe("idea");
    expect(journalEntry("/nb/list.md", "list.md", "- [ ] only tasks")).toBeUndefined();
  });

  it("keeps notes below the root, newest first, then by title", () => {
    const note = (path: string, updated: string, title: string) => ({
      path,
      content: `---\nupdated: ${updated}\n---\n# ${title}\nprose`,
    });
    const entries = journalEntries("/nb/", [
      note("/nb/a.md", "2026-03-01", "B"),
      note("/nb/b.md", "2026-03-02", "Z"),
      note("/nb/c.md", "2026-03-01", "A"),
      note("/other/d.md", "2026-03-09", "Outside"),
    ]);
    expect(entries.map((entry) => entry.title)).toEqual(["Z", "A", "B"]);
  });
});
