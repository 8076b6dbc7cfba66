import { afterEach, describe, expect, it } from "vitest";
import { orderedNotebook } from "../testing/orderedNotebook";
import type { TempNotebook } from "../testing/tempNotebook";
import { at, tempNotebook } from "../testing/tempNotebook";
import { alreadyCheckedOffMessage, markTaskDoneAnywhere, markTaskDoneAt, markTaskDoneInText } from "./complete";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

const options = { date: "2026-03-04" };

describe("markTaskDoneInText", () => {
  const text = [
    "# Errands",
    "- [ ] Call the bank about the card ^t-aaaaaa",
    "- [~] Buy milk",
    "- [ ] Buy milk and eggs",
    "- [x] Renew passport ✅ 2026-03-01 ^t-cccccc",
    "- [ ] Email Sam about the trip",
  ].join("\n");

  it.each([
    ["the id, whatever the text", "something else", "t-aaaaaa", 1],
    ["the exact text before a fuzzy one", "buy  MILK", undefined, 2],
    ["a unique fuzzy match inside a line", "email sam", undefined, 5],
    ["a wanted text that starts with the task", "Email Sam about the trip tomorrow", undefined, 5],
    ["the task text of a daily-plan focus line", "Call the bank about the card — Quick win · ~15m ·", undefined, 1],
  ])("completes by %s", (_, wanted, id, lineIndex) => {
    const lines = markTaskDoneInText(text, wanted, id, options)?.split("\n");
    expect(lines?.[lineIndex]).toMatch(/^- \[x\] .* ✅ 2026-03-04 \^t-[a-z0-9]{6}$/);
    expect(lines?.filter((line) => line.includes("✅ 2026-03-04"))).toHaveLength(1);
  });

  it.each([
    ["a text that two lines contain", "buy"],
    ["a blank text", "  — "],
    ["an already completed task", "Renew passport"],
    ["a text no line names", "Walk the dog"],
  ])("completes nothing for %s", (_, wanted) => {
    expect(markTaskDoneInText(text, wanted, undefined, options)).toBeUndefined();
  });

  it("keeps the carriage return of a CR LF line", () => {
    expect(markTaskDoneInText("- [ ] Water plants ^t-aaaaaa\r\nnext\r\n", "Water plants", undefined, options)).toBe(
      "- [x] Water plants ✅ 2026-03-04 ^t-aaaaaa\r\nnext\r\n",
    );
  });
});

describe("completing in the notebook", () => {
  it("prefers an exact match in a later note to a fuzzy match in an earlier one", async () => {
    const { fs, read } = orderedNotebook({
      "a.md": "- [ ] Call mom about the party",
      "b.md": "- [ ] Call mom ^t-bbbbbb",
    });
    expect(await markTaskDoneAnywhere(fs, ["/nb"], "call mom", undefined, at("2026-03-04T10:00"))).toBe("/nb/b.md");
    expect(await read("a.md")).toBe("- [ ] Call mom about the party");
    expect(await read("b.md")).toBe("- [x] Call mom ✅ 2026-03-04 ^t-bbbbbb");
  });

  it("finds the line by id in any note before any text", async () => {
    const { fs, read } = orderedNotebook({
      "a.md": "- [ ] Pay rent",
      "b.md": "- [ ] Pay the rent for March ^t-rrrrrr",
    });
    expect(await markTaskDoneAnywhere(fs, ["", "/nb"], "Pay rent", "t-rrrrrr", at("2026-03-04T10:00"))).toBe(
      "/nb/b.md",
    );
    expect(await read("a.md")).toBe("- [ ] Pay rent");
  });

  it("accepts a fuzzy match when no note holds the exact text", async () => {
    const { fs, read } = orderedNotebook({ "a.md": "- [ ] Call mom about the party", "b.md": "- [ ] Walk" });
    await markTaskDoneAnywhere(fs, ["/nb"], "call mom", undefined, at("2026-03-04T10:00"));
    expect(await read("a.md")).toMatch(/^- \[x\] Call mom about the party ✅ 2026-03-04/);
  });

  it.each([
    ["within the last 7 days", "2026-02-26", alreadyCheckedOffMessage],
    ["10 days ago", "2026-02-22", 'no open task matching "Renew passport" anywhere in the notebook'],
  ])("reports a task completed %s", async (_, doneOn, message) => {
    notebook = await tempNotebook({ "Journal/inbox.md": `- [x] Renew passport ✅ ${doneOn} ^t-pppppp` });
    await expect(
      markTaskDoneAnywhere(notebook.fs, [notebook.root], "Renew passport", undefined, at("2026-03-04T10:00")),
    ).rejects.toThrow(message);
  });

  it("completes in a named note, names the file when nothing matches and refuses unsafe paths", async () => {
    notebook = await tempNotebook({ "Projects/house.md": "- [ ] Fix the gate" });
    await markTaskDoneAt(
      notebook.fs,
      notebook.root,
      "Projects/house.md",
      "fix the gate",
      undefined,
      at("2026-03-04T03:59"),
    );
    expect(await notebook.read("Projects/house.md")).toMatch(/^- \[x\] Fix the gate ✅ 2026-03-04 \^t-[a-z0-9]{6}$/);
    await expect(markTaskDoneAt(notebook.fs, notebook.root, "Projects/house.md", "Paint")).rejects.toThrow(
      'Task not found in house.md: "Paint"',
    );
    await expect(markTaskDoneAt(notebook.fs, notebook.root, "../house.md", "Paint")).rejects.toThrow(
      "is not a path inside the notebook",
    );
  });
});
