import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { AccountFake } from "../../../tests/fakes/account";
import { createServiceClient, defaultSettings, type Settings } from "../../shell";
import { linkDevice, unlinkDevice, type LinkPorts } from "./linkDevice";

const fake = new AccountFake();
const client = createServiceClient({ baseUrl: () => fake.base, appVersion: async () => "0.2.15" });

beforeAll(async () => {
  await fake.start();
});
afterAll(async () => {
  await fake.stop();
});
beforeEach(() => fake.reset());

const settings = { ...defaultSettings, mode: "pelmora", deviceName: "Old name" } as Settings;

function ports() {
  return {
    deviceDisplayName: async () => "Test laptop",
    claimDevice: client.claimDevice,
    fetchAccount: client.fetchAccount,
    saveSettings: vi.fn<LinkPorts["saveSettings"]>(),
    accountLinkPage: () => "https://pelmora.app/link",
  } satisfies LinkPorts;
}

describe("linkDevice", () => {
  it("sends the code trimmed and upper-cased with the device's name and platform, and saves the link", async () => {
    fake.addLinkCode("ABC-123", { email: "ann@example.com" });
    const link = ports();
    const outcome = await linkDevice(link, settings, " abc-123 ", "other");
    expect(fake.requestsTo("POST", "/devices/claim")[0]?.body).toBe(
      JSON.stringify({ code: "ABC-123", name: "Test laptop", platform: "other" }),
    );
    const token = fake.devices[0]?.token;
    const patch = { deviceToken: token, accountEmail: "ann@example.com", deviceName: "Test laptop" };
    expect(link.saveSettings).toHaveBeenCalledWith(patch);
    expect(outcome).toEqual({ ok: true, settings: { ...settings, ...patch } });
  });

  it.each<[string, () => void, { ok: true; accountEmail: string } | { ok: false; error: string }]>([
    [
      "an account check of 404 links without an address",
      () => {
        fake.addLinkCode("ABC-123", { email: "ann@example.com" });
        fake.inject({ path: "/me", status: 404 });
      },
      { ok: true, accountEmail: "linked" },
    ],
    [
      "an account without an address links as linked",
      () => fake.addLinkCode("ABC-123", { email: null }),
      { ok: true, accountEmail: "linked" },
    ],
    [
      "an account check of 500 saves nothing",
      () => {
        fake.addLinkCode("ABC-123", { email: "ann@example.com" });
        fake.inject({ path: "/me", status: 500 });
      },
      { ok: false, error: "Account check failed" },
    ],
    ["a refused code shows the service's text", () => {}, { ok: false, error: "That code is invalid or has expired." }],
    [
      "a refusal without a body shows the fallback",
      () => fake.inject({ path: "/devices/claim", status: 400 }),
      { ok: false, error: "Pairing failed — try a fresh code." },
    ],
  ])("%s", async (_name, arrange, expected) => {
    arrange();
    const link = ports();
    const outcome = await linkDevice(link, settings, "ABC-123", "other");
    if (expected.ok) {
      expect(outcome.ok && outcome.settings.accountEmail).toBe(expected.accountEmail);
    } else {
      expect(outcome).toEqual(expected);
      expect(link.saveSettings).not.toHaveBeenCalled();
    }
  });

  it.each(["", "   "])("asks for a code when the field holds %j, sending nothing", async (code) => {
    const outcome = await linkDevice(ports(), settings, code, "other");
    expect(outcome).toEqual({ ok: false, error: "Enter the code from pelmora.app/link" });
    expect(fake.requests).toHaveLength(0);
  });
});

describe("unlinkDevice", () => {
  it("empties the token and the address, keeps the device name and sends nothing", () => {
    const link = ports();
    const linked = { ...settings, deviceToken: "dev_1", accountEmail: "ann@example.com" };
    expect(unlinkDevice(link, linked)).toEqual({ ...linked, deviceToken: "", accountEmail: "" });
    expect(link.saveSettings).toHaveBeenCalledWith({ deviceToken: "", accountEmail: "" });
    expect(fake.requests).toHaveLength(0);
  });
});
