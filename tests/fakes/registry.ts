// The fakes that the command line (serve.ts) can start, by name. A new fake
// built on FakeServer adds one line here.
import { AccountFake } from "./account";
import type { FakeServer } from "./base";
import { AnthropicModelsFake, OpenAiModelsFake } from "./models";
import { ProvidersFake } from "./providers";
import { SyncFake } from "./sync/syncFake";
import { TelemetryFake } from "./telemetry";
import { UpdatesFake } from "./updates";

export const fakeFactories: Record<string, () => FakeServer> = {
  account: () => new AccountFake(),
  "anthropic-models": () => new AnthropicModelsFake(),
  "openai-models": () => new OpenAiModelsFake(),
  providers: () => new ProvidersFake(),
  sync: () => new SyncFake(),
  telemetry: () => new TelemetryFake(),
  updates: () => new UpdatesFake(),
};
