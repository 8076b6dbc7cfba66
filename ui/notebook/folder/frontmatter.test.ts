import { describe, expect, it } from "vitest";
import { parseFrontmatter, stripFrontmatter } from "./frontmatter";

describe("parseFrontmatter", () => {
  it.each([
    ["[a, 'b']", ["a", "b"]],
    ["a, b", ["a", "b"]],
    ["[]", []],
    ['["x", , y ]  trailing', ["x", "y"]],
  ])("reads the tags value %s", (value, tags) => {
    expect(parseFrontmatter(`---\ntags: ${value}\n---\nbody`).tags).toEqual(tags);
  });

  it("reads the five keys with CR LF line ends, later lines winning, case kept", () => {
    const text =
      "---\r\ntype: Daily\r\nstatus: active\r\nupdated: 2026-03-04\r\nproject: a: b\r\nType: x\r\nstatus: archived\r\nno colon\r\n---\r\nbody";
    expect(parseFrontmatter(text)).toEqual({
      type: "Daily",
      status: "archived",
      updated: "2026-03-04",
      project: "a: b",
      tags: [],
    });
  });

  it.each([
    ["a block that does not start on the first line", "\n---\ntype: daily\n---\n"],
    ["a block that never closes", "---\ntype: daily\nbody"],
    ["a first line with more than three dashes", "----\ntype: daily\n---\n"],
  ])("ignores %s", (_, text) => {
    expect(parseFrontmatter(text).type).toBe("");
    expect(stripFrontmatter(text)).toBe(text.trim());
  });

  it("accepts a closing line that only begins with ---", () => {
    expect(parseFrontmatter("---\ntype: plan\n--- end\nbody").type).toBe("plan");
  });

  it("strips the block and trims the rest", () => {
    expect(stripFrontmatter("---\ntype: plan\n---\n\n  # Title\n\ntext\n\n")).toBe("# Title\n\ntext");
  });
});
