// A fake of the usage-event capture endpoint: it keeps every event posted to
// "/i/v0/e/" and answers as the service does, whatever the event.
import { FakeServer } from "./base";

export const capturePath = "/i/v0/e/";

export class TelemetryFake extends FakeServer {
  constructor() {
    super("telemetry");
    this.route("POST", capturePath, () => ({ json: { status: "Ok" } }));
  }

  /** The capture URL to give the web UI. */
  get captureUrl(): string {
    return `${this.base}${capturePath}`;
  }

  /** The bodies of the captured events, parsed; bodies that are not JSON are left out. */
  events(): Record<string, unknown>[] {
    return this.requestsTo("POST", capturePath).flatMap((request) => {
      try {
        return [JSON.parse(request.body) as Record<string, unknown>];
      } catch {
        return [];
      }
    });
  }
}
