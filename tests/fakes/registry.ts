// The fakes that the command line (serve.ts) can start, by name. A new fake
// built on FakeServer adds one line here.
import { AccountFake } from "./account";
import type { FakeServer } from "./base";
import { TelemetryFake } from "./telemetry";
import { UpdatesFake } from "./updates";

export const fakeFactories: Record<string, () => FakeServer> = {
  account: () => new AccountFake(),
  telemetry: () => new TelemetryFake(),
  updates: () => new UpdatesFake(),
};
