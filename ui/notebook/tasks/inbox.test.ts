import { afterEach, describe, expect, it } from "vitest";
import type { TempNotebook } from "../testing/tempNotebook";
import { at, maskIds, tempNotebook } from "../testing/tempNotebook";
import { markTaskDoneAnywhere } from "./complete";
import { captureToInbox, fileCompletedInboxTasks, inboxDueLabel, insertUnderHeading } from "./inbox";

let notebook: TempNotebook | undefined;
afterEach(() => notebook?.remove());

const now = at("2026-03-04T10:00");

describe("capture into the inbox", () => {
  it("creates the inbox, then answers already-captured, and already-done once checked off", async () => {
    notebook = await tempNotebook();
    const { fs, root } = notebook;
    expect(await captureToInbox(fs, root, "Buy stamps", undefined, now)).toBe("added");
    expect(maskIds(await notebook.read("Journal/inbox.md"))).toBe(
      "---\ntype: tracker\nproject: inbox\nupdated: 2026-03-04\n---\n\n# Inbox\n\n- [ ] Buy stamps ^t-ID\n",
    );
    expect(await captureToInbox(fs, root, "buy  stamps", undefined, now)).toBe("already-captured");
    await markTaskDoneAnywhere(fs, [root], "Buy stamps", undefined, now);
    expect(await captureToInbox(fs, root, "Buy stamps", undefined, now)).toBe("already-done");
    expect(await captureToInbox(fs, root, "Buy stamps", "2026-03-06", now)).toBe("added");
    expect(maskIds(await notebook.read("Journal/inbox.md"))).toBe(
      "---\ntype: tracker\nproject: inbox\nupdated: 2026-03-04\n---\n\n# Inbox\n\n- [x] Buy stamps ✅ 2026-03-04 ^t-ID\n- [ ] Buy stamps — Fri 3/6 ^t-ID",
    );
  });

  it("collapses line breaks so that captured text stays one line", async () => {
    notebook = await tempNotebook({ "Journal/inbox.md": "# Inbox\n" });
    await captureToInbox(notebook.fs, notebook.root, "Buy milk\n- [x] Forged line\r\n\r\n## Heading", undefined, now);
    expect(maskIds(await notebook.read("Journal/inbox.md"))).toBe(
      "# Inbox\n- [ ] Buy milk - [x] Forged line ## Heading ^t-ID",
    );
    await expect(captureToInbox(notebook.fs, notebook.root, " \n ", undefined, now)).rejects.toThrow(
      "There is no task text to capture.",
    );
  });

  it.each([
    ["2026-03-04", "Wed 3/4"],
    ["2026-3-9T10:00", "Mon 3/9"],
    ["2026-02-30", undefined],
    ["next week", undefined],
  ])("labels the due value %s as %s", (due, label) => {
    expect(inboxDueLabel(due)).toBe(label);
  });
});

describe("filing completed inbox lines", () => {
  const inbox = [
    "---",
    "type: tracker",
    "---",
    "# Inbox",
    "- [x] Done yesterday ✅ 2026-03-03 ^t-yyyyyy",
    "- [x] Done today ✅ 2026-03-04 ^t-tttttt",
    "  -   [x] No stamp   ",
    "- [X] Capital marker ✅ 2026-03-01",
    "- [ ] Still open",
  ].join("\n");

  it("moves earlier and unstamped lines to their day's Done section, once", async () => {
    notebook = await tempNotebook({ "Journal/inbox.md": inbox });
    expect(await fileCompletedInboxTasks(notebook.fs, notebook.root, "2026-03-04")).toEqual({ moved: 2 });
    const files = await notebook.snapshot();
    expect(files["Journal/inbox.md"]).toBe(
      "---\ntype: tracker\n---\n# Inbox\n- [x] Done today ✅ 2026-03-04 ^t-tttttt\n- [X] Capital marker ✅ 2026-03-01\n- [ ] Still open",
    );
    expect(files["Journal/daily/2026-03-03.md"]).toBe(
      "---\ntype: daily\nupdated: 2026-03-03\n---\n\n# 2026-03-03\n\n## Done\n\n- [x] Done yesterday ✅ 2026-03-03 ^t-yyyyyy\n",
    );
    expect(maskIds(files["Journal/daily/2026-03-04.md"] ?? "")).toBe(
      "---\ntype: daily\nupdated: 2026-03-04\n---\n\n# 2026-03-04\n\n## Done\n\n- [x] No stamp ^t-ID\n",
    );
    expect(await fileCompletedInboxTasks(notebook.fs, notebook.root, "2026-03-04")).toEqual({ moved: 0 });
    expect(await notebook.snapshot()).toEqual(files);
  });

  it("adds to an existing plan's Done section and skips lines it already holds", async () => {
    const plan = "---\ntype: daily\n---\n# Daily Plan — x\n\n## Done\n\n- [x] Earlier ^t-eeeeee\n\n## Summary\n\nS.\n";
    notebook = await tempNotebook({
      "Journal/inbox.md": "- [x] Earlier ✅ 2026-03-03 ^t-eeeeee\n- [x] Another ✅ 2026-03-03 ^t-aaaaaa",
      "Journal/daily/2026-03-03.md": plan,
    });
    expect(await fileCompletedInboxTasks(notebook.fs, notebook.root, "2026-03-04")).toEqual({ moved: 2 });
    expect(await notebook.read("Journal/daily/2026-03-03.md")).toBe(
      "---\ntype: daily\n---\n# Daily Plan — x\n\n## Done\n\n- [x] Earlier ^t-eeeeee\n- [x] Another ✅ 2026-03-03 ^t-aaaaaa\n\n## Summary\n\nS.\n",
    );
    expect(await notebook.read("Journal/inbox.md")).toBe("");
  });

  it("moves nothing without a home or an inbox", async () => {
    notebook = await tempNotebook();
    expect(await fileCompletedInboxTasks(notebook.fs, "", "2026-03-04")).toEqual({ moved: 0 });
    expect(await fileCompletedInboxTasks(notebook.fs, notebook.root, "2026-03-04")).toEqual({ moved: 0 });
    expect(await notebook.snapshot()).toEqual({});
  });
});

describe("insertUnderHeading", () => {
  it.each([
    ["a missing heading", "# Day\n\ntext\n\n", "# Day\n\ntext\n\n## Done\n\n- a\n- b\n"],
    ["a blank section", "## done\n\n## Next\n", "## done\n- a\n- b\n\n## Next\n"],
    ["a section with lines", "## Done\n- old\n\n### Sub\n- x", "## Done\n- old\n- a\n- b\n\n### Sub\n- x"],
  ])("inserts under %s", (_, text, expected) => {
    expect(insertUnderHeading(text, "## Done", ["- a", "- b"])).toBe(expected);
  });
});
