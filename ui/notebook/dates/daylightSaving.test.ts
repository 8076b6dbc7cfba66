import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { addDays, localDate, logicalDay, weekStart } from "./dates";

// Days of 23 and 25 hours must still be one calendar day each.
describe("dates across daylight-saving changes", () => {
  const previous = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = "America/New_York";
  });
  afterAll(() => {
    if (previous === undefined) delete process.env.TZ;
    else process.env.TZ = previous;
  });

  it("adds calendar days over the spring and autumn changes", () => {
    expect(new Date(2026, 2, 8, 12).getTimezoneOffset()).toBe(240);
    expect(localDate(addDays(new Date(2026, 2, 7, 23, 30), 1))).toBe("2026-03-08");
    expect(localDate(addDays(new Date(2026, 2, 8), 1))).toBe("2026-03-09");
    expect(localDate(addDays(new Date(2026, 10, 1), 1))).toBe("2026-11-02");
    expect(localDate(addDays(new Date(2026, 1, 20), 30))).toBe("2026-03-22");
    expect(localDate(weekStart(new Date(2026, 2, 10, 0, 30)))).toBe("2026-03-09");
  });

  it("rolls the logical day over at 04:00 on the short night", () => {
    expect(logicalDay(new Date(2026, 2, 8, 3, 30))).toBe("2026-03-07");
    expect(logicalDay(new Date(2026, 2, 8, 4, 0))).toBe("2026-03-08");
  });
});
