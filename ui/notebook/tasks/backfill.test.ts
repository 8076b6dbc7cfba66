import { afterEach, describe, expect, it } from "vitest";
import type { TempNotebook } from "../testing/tempNotebook";
import { maskIds, tempNotebook } from "../testing/tempNotebook";
import { backfillTaskIds } from "./backfill";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

describe("backfillTaskIds", () => {
  it("stamps open and in-progress lines without an id, and nothing else", async () => {
    notebook = await tempNotebook({
      "a.md": "- [ ] One  \r\n  - [~] Two\r\n- [ ] Has ^t-aaaaaa\r\n- [x] Done\r\n- [ ]\r\nprose",
    });
    expect(await backfillTaskIds(notebook.fs, notebook.root)).toBe(2);
    expect(maskIds(await notebook.read("a.md"))).toBe(
      "- [ ] One ^t-ID\r\n  - [~] Two ^t-ID\r\n- [ ] Has ^t-ID\r\n- [x] Done\r\n- [ ]\r\nprose",
    );
    expect(await notebook.read("a.md")).toContain("- [ ] Has ^t-aaaaaa\r\n");
    expect(await backfillTaskIds(notebook.fs, notebook.root)).toBe(0);
  });

  it("stops at the maximum", async () => {
    notebook = await tempNotebook({ "a.md": "- [ ] 1\n- [ ] 2", "b.md": "- [ ] 3\n- [ ] 4" });
    expect(await backfillTaskIds(notebook.fs, notebook.root, 3)).toBe(3);
    const all = Object.values(await notebook.snapshot()).join("\n");
    expect(all.match(/\^t-/g)).toHaveLength(3);
    expect(await backfillTaskIds(notebook.fs, "")).toBe(0);
  });
});
