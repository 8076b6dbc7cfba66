import { afterEach, describe, expect, it } from "vitest";
import { defaultSettings, type Settings } from "../../shell";
import { installFakeHost, type FakeHost } from "../../shell/testing/fakeHost";
import { appleSourcesHint, newlyEnabledAppleSources, type SourcesSummary } from "./sources";
import { deviceDisplayName, formatLinkCode } from "./sync";
import { voiceLabel } from "./voice";

describe("formatLinkCode", () => {
  it.each([
    ["ab1 c2d", "AB1-C2D"],
    ["ab1", "AB1"],
    ["abcd", "ABC-D"],
    ["ab-1c2d9xyz", "AB1-C2D"],
    ["é!?", ""],
  ])("%j becomes %j", (typed, shown) => {
    expect(formatLinkCode(typed)).toBe(shown);
  });
});

const settings = (change: Partial<Settings>): Settings => ({ ...defaultSettings, ...change }) as Settings;
const summary = (failedSources: SourcesSummary["failedSources"]): SourcesSummary => ({
  todayLines: [],
  reminderCount: 0,
  eventCount: 0,
  issueCount: 0,
  issueRepo: null,
  failedSources,
});

describe("the Apple sources after a save", () => {
  it("lists only sources that went from off to on, Calendar first", () => {
    const before = settings({ appleCalendarEnabled: true });
    const after = settings({ appleCalendarEnabled: true, appleRemindersEnabled: true });
    expect(newlyEnabledAppleSources(before, after)).toEqual(["Reminders"]);
    expect(newlyEnabledAppleSources(settings({}), after)).toEqual(["Calendar", "Reminders"]);
  });

  it.each<[string, SourcesSummary | undefined, string | undefined]>([
    ["a failed refresh names every source", undefined, "Calendar and Reminders couldn't be read yet."],
    ["one failed source is named alone", summary(["Calendar"]), "Calendar couldn't be read yet."],
    ["sources that were read give no notice", summary([]), undefined],
  ])("%s", (_name, answer, start) => {
    const hint = appleSourcesHint(["Calendar", "Reminders"], answer);
    if (start === undefined) expect(hint).toBeUndefined();
    else expect(hint?.startsWith(`${start} If macOS just asked for permission`)).toBe(true);
  });
});

describe("deviceDisplayName", () => {
  let host: FakeHost | undefined;
  afterEach(() => host?.uninstall());

  it.each<[string, () => unknown, string]>([
    ["the host's name, trimmed", () => "  Kitchen laptop \n", "Kitchen laptop"],
    ["the fallback for an empty name", () => " ", "This device"],
    [
      "the fallback when the host fails",
      () => {
        throw "no name";
      },
      "This device",
    ],
  ])("answers %s", async (_name, answer, expected) => {
    host = installFakeHost();
    host.handle("default_device_name", answer);
    expect(await deviceDisplayName("other")).toBe(expected);
  });
});

describe("voiceLabel", () => {
  it.each([
    ["premium", "Ava (en-US) — Premium"],
    ["enhanced", "Ava (en-US) — Enhanced"],
    ["default", "Ava (en-US)"],
  ] as const)("labels a %s voice", (quality, label) => {
    expect(voiceLabel({ id: "ava", name: "Ava", language: "en-US", quality })).toBe(label);
  });
});
