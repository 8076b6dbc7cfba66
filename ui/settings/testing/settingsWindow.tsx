// A settings window over stand-in services and the loopback fakes, for the
// window's component tests.
import { render } from "@testing-library/react";
import { vi } from "vitest";
import { AccountFake } from "../../../tests/fakes/account";
import { AnthropicModelsFake, OpenAiModelsFake } from "../../../tests/fakes/models";
import {
  createServiceClient,
  defaultCapabilities,
  defaultSettings,
  type Capabilities,
  type Settings,
} from "../../shell";
import { SettingsModal } from "../SettingsModal";
import { defaultSettingsServices, SettingsServicesContext, type SettingsServices } from "../services";

export interface Fakes {
  account: AccountFake;
  anthropic: AnthropicModelsFake;
  openai: OpenAiModelsFake;
}

export function createFakes(): Fakes {
  return { account: new AccountFake(), anthropic: new AnthropicModelsFake(), openai: new OpenAiModelsFake() };
}

export async function startFakes(fakes: Fakes): Promise<void> {
  await Promise.all(Object.values(fakes).map((fake) => fake.start()));
}

export async function stopFakes(fakes: Fakes): Promise<void> {
  await Promise.all(Object.values(fakes).map((fake) => fake.stop()));
}

export function resetFakes(fakes: Fakes): void {
  for (const fake of Object.values(fakes)) fake.reset();
}

export interface WindowWorld {
  services: SettingsServices;
  /** The saved record as the store holds it. */
  saved(): Settings;
  onSave: ReturnType<typeof vi.fn>;
  onClose: ReturnType<typeof vi.fn>;
  onRecalibrate: ReturnType<typeof vi.fn>;
  unmount(): void;
}

export function openSettingsWindow(
  fakes: Fakes,
  change: Partial<Settings> = {},
  options: { capabilities?: Partial<Capabilities>; services?: Partial<SettingsServices> } = {},
): WindowWorld {
  let saved = { ...defaultSettings, ...change } as Settings;
  const client = createServiceClient({ baseUrl: () => fakes.account.base, appVersion: async () => "0.2.15" });
  const capabilities = { ...defaultCapabilities, os: "other", ...options.capabilities } as Capabilities;
  const services: SettingsServices = {
    ...defaultSettingsServices,
    getSettings: () => ({ ...saved }),
    saveSettings: vi.fn((patch: Partial<Settings>) => {
      saved = { ...saved, ...patch };
    }),
    trackEvent: vi.fn(),
    useCapabilities: () => capabilities,
    anthropicApiBase: () => fakes.anthropic.base,
    openaiApiBase: () => fakes.openai.base,
    accountLinkPage: () => "https://pelmora.app/link",
    openUrl: vi.fn(async () => null),
    deviceDisplayName: async () => "Test laptop",
    claimDevice: client.claimDevice,
    fetchAccount: client.fetchAccount,
    sendFeedback: client.sendFeedback,
    checkForUpdate: vi.fn(async () => ({ status: "none" as const })),
    pickNotebookFolder: vi.fn(async () => undefined),
    listVoices: vi.fn(async () => []),
    speakText: vi.fn(async () => {}),
    ...options.services,
  };
  const onSave = vi.fn();
  const onClose = vi.fn();
  const onRecalibrate = vi.fn();
  const view = render(
    <SettingsServicesContext.Provider value={services}>
      <SettingsModal
        settings={saved}
        onSave={onSave}
        onClose={onClose}
        onRecalibrate={onRecalibrate}
        onContentReset={vi.fn()}
      />
    </SettingsServicesContext.Provider>,
  );
  return { services, saved: () => saved, onSave, onClose, onRecalibrate, unmount: view.unmount };
}
