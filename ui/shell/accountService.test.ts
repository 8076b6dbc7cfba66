import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { AccountFake } from "../../tests/fakes/account";
import { overrideBuildSettings } from "./buildSettings";
import { claimDevice, createServiceClient, displayAddress, type ServiceClient } from "./accountService";

const fake = new AccountFake();
let client: ServiceClient;

beforeAll(async () => {
  await fake.start();
});
afterAll(async () => {
  await fake.stop();
});
beforeEach(() => {
  fake.reset();
  client = createServiceClient({
    baseUrl: () => fake.base,
    appVersion: async () => "0.2.15",
    timeouts: { account: 100, feedback: 100 },
  });
});

async function linked(email: string | null = "ada@example.com") {
  fake.addLinkCode("ABC-123", { email });
  return client.claimDevice("abc-123 ", "Studio", "other");
}

describe("claimDevice", () => {
  it("sends the trimmed, upper-cased code and answers the token and device", async () => {
    const claim = await linked();
    const sent = fake.requestsTo("POST", "/devices/claim")[0];
    expect(JSON.parse(sent?.body ?? "")).toEqual({ code: "ABC-123", name: "Studio", platform: "other" });
    expect(sent?.headers["content-type"]).toBe("application/json");
    expect(claim).toMatchObject({ deviceName: "Studio", deviceId: 1 });
    expect(claim.token).toMatch(/^dev_/);
  });

  it.each([
    [
      "the service's error text",
      { status: 400, body: { error: "That code is invalid or has expired." } },
      "That code is invalid or has expired.",
    ],
    ["the fallback without a body", { status: 400 }, "Pairing failed — try a fresh code."],
    [
      "the fallback for a success without a token",
      { status: 200, body: { device: "x" } },
      "Pairing failed — try a fresh code.",
    ],
  ])("fails with %s", async (_name, fault, message) => {
    fake.inject({ path: "/devices/claim", ...fault });
    await expect(client.claimDevice("ABC-123", "Studio", "other")).rejects.toThrow(message);
  });

  it("falls back to the name sent and a null id when the reply leaves them out", async () => {
    fake.inject({ path: "/devices/claim", status: 200, body: { device_token: "tok-1", device: "", device_id: "7" } });
    expect(await client.claimDevice("ABC-123", "Studio", "other")).toEqual({
      token: "tok-1",
      deviceName: "Studio",
      deviceId: null,
    });
  });

  it("has no client time-out", async () => {
    fake.addLinkCode("ABC-123", { email: null });
    fake.inject({ path: "/devices/claim", delayMs: 300 });
    await expect(client.claimDevice("ABC-123", "Studio", "other")).resolves.toMatchObject({ deviceName: "Studio" });
  });

  it("uses the build setting's base URL by default", async () => {
    const restore = overrideBuildSettings({ serviceApiBase: `${fake.base}/` });
    try {
      fake.addLinkCode("XYZ-789", { email: "b@example.com" });
      await expect(claimDevice("XYZ-789", "Box", "other")).resolves.toMatchObject({ deviceName: "Box" });
    } finally {
      restore();
    }
  });
});

describe("fetchAccount", () => {
  it("answers the linked account with the bearer token", async () => {
    const { token } = await linked();
    expect(await client.fetchAccount(token)).toEqual({ email: "ada@example.com", createdAt: "2025-01-01T00:00:00Z" });
    expect(fake.requestsTo("GET", "/me")[0]?.headers.authorization).toBe(`Bearer ${token}`);
  });

  it("gives a null e-mail when the service has none", async () => {
    const { token } = await linked(null);
    expect((await client.fetchAccount(token))?.email).toBeNull();
  });

  it.each([
    [401, null],
    [404, null],
  ])("answers %i as not linked", async (status, expected) => {
    fake.inject({ path: "/me", status, body: { error: "ignored" } });
    expect(await client.fetchAccount("tok-1")).toBe(expected);
  });

  it("fails other statuses with its own text, and an unparsable success with the parser's", async () => {
    fake.inject({ path: "/me", status: 500, body: { error: "down" } });
    await expect(client.fetchAccount("tok-1")).rejects.toThrow("Account check failed");
    fake.inject({ path: "/me", status: 200, body: "<html>" });
    await expect(client.fetchAccount("tok-1")).rejects.toThrow(SyntaxError);
  });

  it.each([
    ["an answer that never comes", { stall: true }],
    ["a body that stops half-way", { stallAfterBytes: 5 }],
  ])("times out on %s", async (_name, fault) => {
    const { token } = await linked();
    fake.inject({ path: "/me", ...fault });
    await expect(client.fetchAccount(token)).rejects.toMatchObject({ name: "TimeoutError" });
  });

  it("fails with the network's error when the connection drops", async () => {
    fake.inject({ path: "/me", drop: true });
    await expect(client.fetchAccount("tok-1")).rejects.toThrow(TypeError);
  });
});

describe("the account's devices", () => {
  it("lists, renames and revokes", async () => {
    const { token, deviceId } = await linked();
    fake.addDevice({ name: "Laptop", accountEmail: "ada@example.com", pubkey: "pk1" });
    const list = await client.listServiceDevices(token);
    expect(list.thisDeviceId).toBe(deviceId);
    expect(list.devices.map((d) => d.name)).toEqual(["Studio", "Laptop"]);
    const laptop = list.devices[1];
    if (!laptop) throw new Error("no laptop");
    expect(await client.renameServiceDevice(token, laptop.id, "Old laptop")).toBe("Old laptop");
    expect(JSON.parse(fake.requestsTo("PATCH", `/devices/${laptop.id}`)[0]?.body ?? "")).toEqual({
      name: "Old laptop",
    });
    await client.revokeServiceDevice(token, laptop.id);
    expect((await client.listServiceDevices(token)).devices.map((d) => d.name)).toEqual(["Studio"]);
  });

  it("reads odd replies safely", async () => {
    fake.inject({ path: "/devices", status: 200, body: { this_device_id: "3", devices: { a: 1 } } });
    expect(await client.listServiceDevices("tok")).toEqual({ thisDeviceId: null, devices: [] });
    fake.inject({ path: "/devices/4", status: 200, body: {} });
    expect(await client.renameServiceDevice("tok", 4, "Sent name")).toBe("Sent name");
  });

  it.each([
    ["the service's error", { status: 404, body: { error: "No such device." } }, "No such device."],
    ["the status without one", { status: 503, body: "busy" }, "Request failed (503)"],
  ])("fails with %s", async (_name, fault, message) => {
    fake.inject({ path: "/devices/9/revoke", ...fault });
    await expect(client.revokeServiceDevice("tok", 9)).rejects.toThrow(message);
  });

  it("times out listing after the account time-out", async () => {
    fake.inject({ path: "/devices", stall: true });
    await expect(client.listServiceDevices("tok")).rejects.toMatchObject({ name: "TimeoutError" });
  });
});

describe("sendFeedback", () => {
  it("sends message, context and version, with the bearer only when a token is given", async () => {
    await client.sendFeedback("Love it", "settings", "tok-9");
    await client.sendFeedback("Also this", "companion-chat");
    expect(fake.feedback).toEqual([
      { message: "Love it", context: "settings", appVersion: "0.2.15", token: "tok-9" },
      { message: "Also this", context: "companion-chat", appVersion: "0.2.15", token: null },
    ]);
    expect(fake.requestsTo("POST", "/feedback")[1]?.headers.authorization).toBeUndefined();
  });

  it("leaves the version out when the shell cannot answer it", async () => {
    const withoutVersion = createServiceClient({
      baseUrl: () => fake.base,
      appVersion: () => Promise.reject("Command service:app|version not found"),
    });
    await withoutVersion.sendFeedback("Hi", "settings");
    expect(JSON.parse(fake.requestsTo("POST", "/feedback")[0]?.body ?? "")).toEqual({
      message: "Hi",
      context: "settings",
    });
  });

  it.each([
    ["the service's error", { status: 400, body: { error: "Feedback needs a message." } }, "Feedback needs a message."],
    ["the status in the fallback", { status: 502 }, "Feedback send failed (502)"],
  ])("fails with %s", async (_name, fault, message) => {
    fake.inject({ path: "/feedback", ...fault });
    await expect(client.sendFeedback("x", "settings")).rejects.toThrow(message);
  });

  it("times out after the feedback time-out", async () => {
    fake.inject({ path: "/feedback", stall: true });
    await expect(client.sendFeedback("x", "settings")).rejects.toMatchObject({ name: "TimeoutError" });
  });
});

it("shows the link page without its scheme", () => {
  expect(displayAddress("https://pelmora.app/link")).toBe("pelmora.app/link");
});
