// A fake of the maker's account service: link codes, device tokens, the
// account's devices and feedback, with the wire format the web UI reads.
import { randomBytes } from "node:crypto";
import { FakeServer, type RouteRequest, type Reply } from "./base";

export interface FakeAccount {
  /** Null: the service answers "/me" without an e-mail address. */
  email: string | null;
  createdAt?: string;
}

export interface FakeDevice {
  id: number;
  name: string;
  platform: string | null;
  pubkey?: string;
  created_at_ms: number;
  last_seen_ms: number;
  token: string;
  accountEmail: string | null;
  revoked: boolean;
}

export interface ReceivedFeedback {
  message: unknown;
  context: unknown;
  appVersion: unknown;
  /** The bearer token sent, if any. */
  token: string | null;
}

export interface AccountFakeConfig {
  /** Link codes in their display form ("ABC-123") with the account each links to. */
  codes?: Record<string, FakeAccount>;
}

const invalidCode = "That code is invalid or has expired.";

export class AccountFake extends FakeServer {
  readonly devices: FakeDevice[] = [];
  readonly feedback: ReceivedFeedback[] = [];
  private readonly codes = new Map<string, FakeAccount>();
  /** The account behind each linked device's token. */
  private readonly accounts = new Map<string, FakeAccount>();
  private nextDeviceId = 1;

  constructor(config: AccountFakeConfig = {}) {
    super("account");
    this.configure(config);
    this.route("POST", "/devices/claim", (r) => this.claim(r));
    this.route("GET", "/me", (r) => this.me(r));
    this.route("GET", "/devices", (r) => this.list(r));
    this.route("PATCH", "/devices/:id", (r) => this.rename(r));
    this.route("POST", "/devices/:id/revoke", (r) => this.revoke(r));
    this.route("POST", "/feedback", (r) => this.receiveFeedback(r));
  }

  /** Makes a link code valid once, for the given account. */
  addLinkCode(code: string, account: FakeAccount): this {
    this.codes.set(code, account);
    return this;
  }

  /** Registers a device directly, as if it had been linked earlier; answers it. */
  addDevice(device: Partial<FakeDevice> & { name: string }): FakeDevice {
    const registered: FakeDevice = {
      id: this.nextDeviceId++,
      platform: "macos",
      created_at_ms: Date.now(),
      last_seen_ms: 0,
      token: `dev_${randomBytes(16).toString("hex")}`,
      accountEmail: null,
      revoked: false,
      ...device,
    };
    this.devices.push(registered);
    return registered;
  }

  override configure(options: unknown): void {
    const config = (options ?? {}) as AccountFakeConfig;
    for (const [code, account] of Object.entries(config.codes ?? {})) this.addLinkCode(code, account);
  }

  override reset(): void {
    super.reset();
    this.devices.length = 0;
    this.feedback.length = 0;
    this.codes.clear();
    this.accounts.clear();
  }

  private bearerToken(request: RouteRequest): string | null {
    const header = request.headers.authorization;
    return header?.startsWith("Bearer ") ? header.slice("Bearer ".length) : null;
  }

  private caller(request: RouteRequest): FakeDevice | undefined {
    const token = this.bearerToken(request);
    const device = this.devices.find((d) => d.token === token && !d.revoked);
    if (device) device.last_seen_ms = Date.now();
    return device;
  }

  private claim(request: RouteRequest): Reply {
    const body = (request.json ?? {}) as Record<string, unknown>;
    const code = typeof body.code === "string" ? body.code : "";
    const account = this.codes.get(code);
    if (!account) return { status: 400, json: { error: invalidCode } };
    this.codes.delete(code);
    const device = this.addDevice({
      name: typeof body.name === "string" ? body.name : "",
      platform: typeof body.platform === "string" ? body.platform : null,
      accountEmail: account.email,
    });
    this.accounts.set(device.token, account);
    return { json: { device_token: device.token, device: device.name, device_id: device.id } };
  }

  private me(request: RouteRequest): Reply {
    const device = this.caller(request);
    if (!device) return { status: 401, json: { error: "Not signed in." } };
    const account = this.accounts.get(device.token);
    const user: Record<string, unknown> = { created_at: account?.createdAt ?? "2025-01-01T00:00:00Z" };
    if (device.accountEmail !== null) user.email = device.accountEmail;
    return { json: { user } };
  }

  private sameAccount(device: FakeDevice): FakeDevice[] {
    return this.devices.filter((d) => !d.revoked && d.accountEmail === device.accountEmail);
  }

  private list(request: RouteRequest): Reply {
    const device = this.caller(request);
    if (!device) return { status: 401, json: { error: "Not signed in." } };
    const devices = this.sameAccount(device).map((d) => {
      const entry: Record<string, unknown> = {
        id: d.id,
        name: d.name,
        platform: d.platform,
        created_at_ms: d.created_at_ms,
        last_seen_ms: d.last_seen_ms,
      };
      if (d.pubkey !== undefined) entry.pubkey = d.pubkey;
      return entry;
    });
    return { json: { this_device_id: device.id, devices } };
  }

  private target(request: RouteRequest): { caller?: FakeDevice; device?: FakeDevice; error?: Reply } {
    const caller = this.caller(request);
    if (!caller) return { error: { status: 401, json: { error: "Not signed in." } } };
    const id = Number(request.params.id);
    const device = this.sameAccount(caller).find((d) => d.id === id);
    if (!device) return { error: { status: 404, json: { error: "No such device." } } };
    return { caller, device };
  }

  private rename(request: RouteRequest): Reply {
    const { device, error } = this.target(request);
    if (error || !device) return error as Reply;
    const name = ((request.json ?? {}) as Record<string, unknown>).name;
    if (typeof name !== "string" || name.trim() === "") return { status: 400, json: { error: "A name is required." } };
    device.name = name.trim();
    return { json: { device: device.name } };
  }

  private revoke(request: RouteRequest): Reply {
    const { device, error } = this.target(request);
    if (error || !device) return error as Reply;
    device.revoked = true;
    return { json: { ok: true } };
  }

  private receiveFeedback(request: RouteRequest): Reply {
    const body = (request.json ?? {}) as Record<string, unknown>;
    if (typeof body.message !== "string" || body.message.trim() === "") {
      return { status: 400, json: { error: "Feedback needs a message." } };
    }
    this.feedback.push({
      message: body.message,
      context: body.context,
      appVersion: body.appVersion,
      token: this.bearerToken(request),
    });
    return { json: { ok: true } };
  }
}
