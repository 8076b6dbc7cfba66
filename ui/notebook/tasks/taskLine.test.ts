import { describe, expect, it } from "vitest";
import { completeTaskLine, doneDateOf, newTaskId, reopenTaskLine, taskIdOf } from "./taskLine";
import { normalizeTaskText, taskDisplayText, truncateAtWord } from "./taskText";

const fixedId = () => "t-new001";

describe("completing and reopening a line", () => {
  it.each([
    ["- [ ] Call the bank ~15m ^t-a1b2c3", "- [x] Call the bank ~15m ✅ 2026-03-04 ^t-a1b2c3"],
    ["  - [~] Draft the memo #cat/work ^t-aaaaaa  ", "  - [x] Draft the memo #cat/work ✅ 2026-03-04 ^t-aaaaaa"],
    ["- [ ] Water the plants #cat/chores", "- [x] Water the plants #cat/chores ✅ 2026-03-04 ^t-new001"],
  ])("completes %s", (line, done) => {
    expect(completeTaskLine(line, "2026-03-04", fixedId)).toBe(done);
  });

  it("reopens a completed line back to its open form", () => {
    const open = "- [ ] Call the bank ~15m ^t-a1b2c3";
    expect(reopenTaskLine(completeTaskLine(open, "2026-03-04"))).toBe(open);
    expect(reopenTaskLine("- [X] Done long ago")).toBe("- [ ] Done long ago");
    expect(reopenTaskLine("- [x] Was in progress ✅ 2026-03-01   ^t-bbbbbb ")).toBe("- [ ] Was in progress ^t-bbbbbb");
  });

  it("reads ids only at the end and the first done stamp anywhere", () => {
    expect(taskIdOf("- [ ] a ^t-abc123  ")).toBe("t-abc123");
    expect(taskIdOf("- [ ] a ^t-abc123 later")).toBeUndefined();
    expect(doneDateOf("- [x] a ✅ 2026-03-01 ✅ 2026-03-02")).toBe("2026-03-01");
    expect(doneDateOf("- [x] a ✅2026-03-01")).toBeUndefined();
  });

  it("makes ids of six lowercase letters and digits", () => {
    for (let i = 0; i < 50; i++) expect(newTaskId()).toMatch(/^t-[0-9a-z]{6}$/);
  });
});

describe("display text", () => {
  it.each([
    ["**Pay rent** — by Friday", "Pay rent"],
    ["**[[Budget|the budget]]** review", "the budget"],
    ["Read [[Books/Dune]] and [[x|y]]", "Read Books/Dune and y"],
    ["Fix the **leaky** tap — See Projects/house", "Fix the leaky tap"],
    ["Fix the tap – see notes", "Fix the tap"],
    ["Ship it #cat/work ✅ 2026-03-04 ^t-abc123", "Ship it"],
    ["Seeing — Seattle", "Seeing — Seattle"],
  ])("of %s is %s", (text, display) => {
    expect(taskDisplayText(text)).toBe(display);
  });

  it("cuts a long text at a word so that it holds at most 90 characters", () => {
    const long = `${"word ".repeat(23)}end`;
    const shown = taskDisplayText(long);
    expect(shown.length).toBeLessThanOrEqual(90);
    expect(shown).toBe(`${"word ".repeat(16)}word…`);
    expect(truncateAtWord("x".repeat(90), 90)).toBe("x".repeat(90));
    expect(truncateAtWord("y".repeat(120), 90)).toBe(`${"y".repeat(89)}…`);
  });

  it("normalises case, dashes and white space", () => {
    expect(normalizeTaskText("  Call  Mom — or   Dad – Today ")).toBe("call mom - or dad - today");
  });
});
