import { afterEach, describe, expect, it } from "vitest";
import { orderedNotebook } from "../testing/orderedNotebook";
import type { TempNotebook } from "../testing/tempNotebook";
import { tempNotebook } from "../testing/tempNotebook";
import { reopenTaskAnywhere, reopenTaskInFile, reopenTaskInText } from "./reopen";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

describe("reopening", () => {
  it("takes the line with the id before an earlier line of the same text", () => {
    const text = "- [x] Call mom ✅ 2026-03-01 ^t-aaaaaa\n- [x] Call mom ✅ 2026-03-03 ^t-bbbbbb";
    expect(reopenTaskInText(text, "Call mom", "t-bbbbbb")).toBe(
      "- [x] Call mom ✅ 2026-03-01 ^t-aaaaaa\n- [ ] Call mom ^t-bbbbbb",
    );
    expect(reopenTaskInText(text, "call MOM")).toBe("- [ ] Call mom ^t-aaaaaa\n- [x] Call mom ✅ 2026-03-03 ^t-bbbbbb");
    expect(reopenTaskInText("- [ ] Call mom", "Call mom")).toBeUndefined();
  });

  it("reopens by id in a later note before a text match in an earlier one", async () => {
    const { fs, read } = orderedNotebook({
      "a.md": "- [x] Pay rent ✅ 2026-03-01 ^t-aaaaaa",
      "b.md": "- [x] Pay rent ✅ 2026-03-02 ^t-bbbbbb",
    });
    expect(await reopenTaskAnywhere(fs, ["/nb"], "Pay rent", "t-bbbbbb")).toBe("/nb/b.md");
    expect(await read("a.md")).toBe("- [x] Pay rent ✅ 2026-03-01 ^t-aaaaaa");
    expect(await read("b.md")).toBe("- [ ] Pay rent ^t-bbbbbb");
  });

  it("fails with the file's or the notebook's sentence when nothing matches", async () => {
    notebook = await tempNotebook({ "a.md": "- [ ] Pay rent" });
    await expect(reopenTaskInFile(notebook.fs, `${notebook.root}/a.md`, "Pay rent")).rejects.toThrow(
      'Completed task not found in a.md: "Pay rent"',
    );
    await expect(reopenTaskAnywhere(notebook.fs, [notebook.root], "Pay rent")).rejects.toThrow(
      'no completed task matching "Pay rent" anywhere in the notebook',
    );
  });
});
