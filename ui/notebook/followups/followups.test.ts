import { afterEach, describe, expect, it } from "vitest";
import type { TempNotebook } from "../testing/tempNotebook";
import { at, tempNotebook } from "../testing/tempNotebook";
import { checkInFollowup, dueFollowups, loadFollowups, parseCadence, parseFollowup } from "./followups";
import { streakOfHabitText, habitStreak } from "./habits";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

const followupNote = (cadence: string, lastChecked: string, key = "last-checked") =>
  `---\ntype: followup\nstatus: active\ncadence: ${cadence}\n${key}: ${lastChecked}\nupdated: 2026-01-01\nproject: home\n---\n\n# Roof quote\n`;

describe("cadences and due dates", () => {
  it.each([
    ["weekly", 7],
    ["Monthly", 30],
    ["10d", 10],
    ["4 W", 28],
    ["3m", 90],
    ["0d", undefined],
    ["fortnightly", undefined],
    ["2y", undefined],
  ])("reads the cadence %s as %s days", (cadence, days) => {
    expect(parseCadence(cadence)).toBe(days);
  });

  it("is due a cadence after the last check-in, counted on the calendar", () => {
    expect(parseFollowup(followupNote("1m", "2026-01-31"), "Journal/followup-roof.md")).toEqual({
      path: "Journal/followup-roof.md",
      name: "followup-roof.md",
      relativePath: "Journal/followup-roof.md",
      title: "Roof quote",
      cadence: "1m",
      cadenceDays: 30,
      lastChecked: "2026-01-31",
      dueOn: "2026-03-02",
    });
  });

  it.each([
    ["an unknown cadence", followupNote("often", "2026-01-01")],
    ["an impossible date", followupNote("weekly", "2026-02-30")],
    ["another type", followupNote("weekly", "2026-01-01").replace("followup", "journal")],
  ])("ignores a note with %s", (_, text) => {
    expect(parseFollowup(text, "x.md")).toBeUndefined();
  });

  it("titles a note without heading from its file name, and matches keys in any case", () => {
    const text = "---\nType: FollowUp\nCadence: weekly\nLAST-CHECKED: 2026-03-01\n---\nno heading";
    expect(parseFollowup(text, "Journal/followup-call_the-vet.md")?.title).toBe("call the vet");
  });

  it("surfaces the two due follow-ups with the smallest paths", () => {
    const make = (relativePath: string, lastChecked: string) =>
      parseFollowup(followupNote("weekly", lastChecked), relativePath)!;
    const due = dueFollowups(
      [
        make("c.md", "2026-02-20"),
        make("b.md", "2026-02-20"),
        make("a.md", "2026-02-20"),
        make("z.md", "2026-02-28"),
        make("y.md", "2026-02-19"),
      ],
      at("2026-03-04T08:00"),
    );
    expect(due.map((followup) => followup.relativePath)).toEqual(["y.md", "a.md"]);
    expect(dueFollowups([make("d.md", "2026-02-25")], at("2026-03-03T23:00"))).toEqual([]);
    expect(dueFollowups([make("d.md", "2026-02-25")], at("2026-03-04T00:00"))).toHaveLength(1);
  });
});

describe("checking in", () => {
  it("re-anchors the note to today, keeps the key's spelling and changes nothing a second time", async () => {
    notebook = await tempNotebook({
      "Journal/followup-roof.md": followupNote("weekly", "2026-01-01", "Last-Checked").replace(/\n/g, "\r\n"),
      "Journal/notes.md": "---\ntype: journal\n---\nlast-checked: 2020-01-01",
    });
    const roots = [`${notebook.root}/missing`, notebook.root];
    expect(await checkInFollowup(notebook.fs, roots, "/Journal/followup-roof.md", at("2026-03-04T10:00"))).toBe(
      `${notebook.root}/Journal/followup-roof.md`,
    );
    const once = await notebook.read("Journal/followup-roof.md");
    expect(once).toBe(followupNote("weekly", "2026-03-04", "Last-Checked").replace(/\n/g, "\r\n"));
    await checkInFollowup(notebook.fs, roots, "Journal/followup-roof.md", at("2026-03-04T22:00"));
    expect(await notebook.read("Journal/followup-roof.md")).toBe(once);
    expect((await loadFollowups(notebook.fs, roots))[0]?.dueOn).toBe("2026-03-11");

    await expect(checkInFollowup(notebook.fs, roots, "Journal/notes.md")).rejects.toThrow(
      "No 'last-checked:' field in Journal/notes.md — is it a follow-up note?",
    );
    await expect(checkInFollowup(notebook.fs, roots, "Journal/gone.md")).rejects.toThrow(
      "Follow-up not found: Journal/gone.md",
    );
    await expect(checkInFollowup(notebook.fs, roots, "../x.md")).rejects.toThrow("is not a path inside the notebook");
  });
});

describe("habit streak", () => {
  const habits = "# Habits\n2026-03-04 walked\n- 2026-03-03\n2026-03-01 and again 2026-03-04\nref x2026-02-28";
  it.each([
    ["2026-03-04T10:00", 2],
    ["2026-03-05T02:00", 2],
    ["2026-03-06T10:00", 0],
  ])("on %s is %i", (moment, streak) => {
    expect(streakOfHabitText(habits, at(moment))).toBe(streak);
  });

  it("stops at a date that does not exist and is 0 without a note", async () => {
    expect(streakOfHabitText("2026-03-01 2026-02-30 2026-02-29 2026-02-28", at("2026-03-01T12:00"))).toBe(1);
    notebook = await tempNotebook();
    expect(await habitStreak(notebook.fs, notebook.root, at("2026-03-01T12:00"))).toBe(0);
    expect(await habitStreak(notebook.fs, "", at("2026-03-01T12:00"))).toBe(0);
  });
});
