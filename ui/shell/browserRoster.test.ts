import { describe, expect, it } from "vitest";
import { forgetInLocalRoster, localRosterKey, readLocalRoster, recordSelfInLocalRoster } from "./browserRoster";
import { MemoryStorage } from "./testing/memoryStorage";

const entry = (pubkey: string, name: string) => ({ name, pubkey, enrolled_at_ms: 1 });
const empty = { known: false, selfPubkey: null, entries: [] };

describe("the browser-mode roster", () => {
  it.each([
    ["absent", undefined, empty],
    ["not JSON", "{", empty],
    ["with odd members", JSON.stringify({ known: "yes", selfPubkey: 5, entries: {} }), empty],
    [
      "a stored view",
      JSON.stringify({ known: true, selfPubkey: "me", entries: [entry("me", "Mine")] }),
      { known: true, selfPubkey: "me", entries: [entry("me", "Mine")] },
    ],
  ])("reads %s", (_name, text, expected) => {
    const storage = new MemoryStorage();
    if (text !== undefined) storage.setItem(localRosterKey, text);
    expect(readLocalRoster(storage)).toEqual(expected);
  });

  it("renames this device's entries and forgets devices by key", () => {
    const storage = new MemoryStorage();
    storage.setItem(
      localRosterKey,
      JSON.stringify({ known: true, selfPubkey: "me", entries: [entry("me", "Old"), entry("pk2", "Other")] }),
    );
    recordSelfInLocalRoster("Studio", storage);
    expect(readLocalRoster(storage).entries.map((e) => e.name)).toEqual(["Studio", "Other"]);
    expect(forgetInLocalRoster("nobody", storage)).toBe(false);
    expect(forgetInLocalRoster("pk2", storage)).toBe(true);
    expect(readLocalRoster(storage).entries.map((e) => e.pubkey)).toEqual(["me"]);
  });
});
