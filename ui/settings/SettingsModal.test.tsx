// @vitest-environment jsdom
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { Settings, UpdateCheckResult } from "../shell";
import { createFakes, openSettingsWindow, resetFakes, startFakes, stopFakes } from "./testing/settingsWindow";

const fakes = createFakes();
beforeAll(() => startFakes(fakes));
afterAll(() => stopFakes(fakes));
beforeEach(() => resetFakes(fakes));
afterEach(cleanup);

const tab = (name: string) => fireEvent.click(screen.getByRole("tab", { name }));
const panel = () => screen.getByRole("tabpanel");
const type = (label: string | RegExp, value: string) =>
  fireEvent.change(within(panel()).getByLabelText(label), { target: { value } });
const optionsOf = (label: RegExp) =>
  within(within(panel()).getByLabelText(label) as HTMLElement)
    .getAllByRole("option")
    .map((option) => (option as HTMLOptionElement).value);

describe("the settings window", () => {
  it("builds every panel at once, shows one, and keeps pending values across tabs", () => {
    openSettingsWindow(fakes, { mode: "claude" });
    expect(screen.getAllByRole("tab").map((entry) => entry.textContent)).toEqual([
      "AI Source",
      "Appearance",
      "Companion",
      "Notebook",
      "Advanced",
    ]);
    expect(screen.getAllByRole("tabpanel", { hidden: true })).toHaveLength(5);
    type("Anthropic API Key", "sk");
    tab("Advanced");
    expect(within(panel()).queryByLabelText("Anthropic API Key")).toBeNull();
    tab("AI Source");
    expect((within(panel()).getByLabelText("Anthropic API Key") as HTMLInputElement).value).toBe("sk");
  });

  describe("model lists", () => {
    it("asks Anthropic only from the fourth key character on", async () => {
      openSettingsWindow(fakes, { mode: "claude", model: "claude-haiku-4-5-20251001" });
      type("Anthropic API Key", "sk-");
      expect(optionsOf(/^Model/)).toEqual(["claude-haiku-4-5-20251001", "claude-sonnet-4-6"]);
      expect(fakes.anthropic.requests).toHaveLength(0);

      type("Anthropic API Key", "sk-a");
      await screen.findByText("3 available");
      expect(fakes.anthropic.requests.map((request) => request.headers["x-api-key"])).toEqual(["sk-a"]);
      expect(optionsOf(/^Model/)).toEqual(["claude-sonnet-4-6", "claude-haiku-4-5-20251001", "claude-opus-4-1"]);
    });

    it("lists OpenAI's chat models sorted, with a missing pending model first", async () => {
      openSettingsWindow(fakes, { mode: "openai", model: "gpt-4.1-nano", openaiApiKey: "sk-live" });
      await screen.findByText("4 available");
      expect(optionsOf(/^Model/)).toEqual(["gpt-4.1-nano", "gpt-4o", "gpt-4o-mini", "o1", "o3-mini"]);
      expect(fakes.openai.requests[0]?.headers.authorization).toBe("Bearer sk-live");
    });

    it("falls back to the fixed options when the key is refused", async () => {
      fakes.openai.configure({ keys: ["sk-only-this"] });
      openSettingsWindow(fakes, { mode: "openai", model: "gpt-4o", openaiApiKey: "sk-wrong" });
      await waitFor(() => expect(fakes.openai.requests).toHaveLength(1));
      expect(optionsOf(/^Model/)).toEqual(["gpt-4o-mini", "gpt-4o"]);
      fakes.openai.configure({ keys: [] });
    });
  });

  describe("Save", () => {
    it("saves the pending values, hands the merged record on and closes", async () => {
      const world = openSettingsWindow(fakes, { mode: "pelmora", habitGoal: "Run" });
      expect(screen.queryByRole("button", { name: "Claude API" })).toBeNull();
      fireEvent.click(screen.getByRole("button", { name: "▸ Have your own AI?" }));
      fireEvent.click(screen.getByRole("button", { name: "Claude API" }));
      type("Anthropic API Key", "sk-ant-new");
      tab("Notebook");
      type(/GitHub Issues/, "  owner/repo  ");
      tab("Advanced");
      fireEvent.click(screen.getByRole("switch", { name: /Share anonymous usage stats/ }));
      fireEvent.click(screen.getByRole("button", { name: "Save" }));

      const patch = (world.services.saveSettings as ReturnType<typeof vi.fn>).mock.calls[0]?.[0] as Partial<Settings>;
      expect(patch).toMatchObject({
        mode: "claude",
        apiKey: "sk-ant-new",
        model: "claude-haiku-4-5",
        githubRepo: "owner/repo",
        telemetryEnabled: true,
      });
      expect(world.services.trackEvent).toHaveBeenCalledWith("mode_selected", { mode: "claude", source: "settings" });
      expect(world.onSave).toHaveBeenCalledWith(expect.objectContaining({ habitGoal: "Run", mode: "claude" }));
      expect(world.onClose).toHaveBeenCalledOnce();
    });

    it("sends no mode event when only the model changed", () => {
      const world = openSettingsWindow(fakes, { mode: "claude", model: "claude-haiku-4-5-20251001" });
      fireEvent.change(within(panel()).getByLabelText(/^Model/), { target: { value: "claude-sonnet-4-6" } });
      fireEvent.click(screen.getByRole("button", { name: "Save" }));
      expect(world.saved().model).toBe("claude-sonnet-4-6");
      expect(world.services.trackEvent).not.toHaveBeenCalled();
    });

    it.each([
      ["Cancel", () => fireEvent.click(screen.getByRole("button", { name: "Cancel" }))],
      ["Escape", () => fireEvent.keyDown(window, { key: "Escape" })],
      ["a click on the scrim", () => fireEvent.click(screen.getByRole("dialog").parentElement as HTMLElement)],
    ])("%s closes without saving", (_name, close) => {
      const world = openSettingsWindow(fakes);
      close();
      expect(world.onClose).toHaveBeenCalledOnce();
      expect(world.services.saveSettings).not.toHaveBeenCalled();
    });
  });

  describe("theme preview", () => {
    const theme = () => document.documentElement.getAttribute("data-theme");

    it("previews Paper and restores the saved theme on Escape", () => {
      const world = openSettingsWindow(fakes, { theme: "dark" });
      tab("Appearance");
      fireEvent.click(screen.getByRole("radio", { name: /Paper/ }));
      expect(theme()).toBe("paper");
      expect(document.documentElement.style.getPropertyValue("--app-surface")).toBe("#f3ead8");
      fireEvent.keyDown(window, { key: "Escape" });
      expect(world.onClose).toHaveBeenCalledOnce();
      world.unmount();
      expect(theme()).toBe("dark");
    });

    it("keeps the chosen theme after Save", () => {
      const world = openSettingsWindow(fakes, { theme: "dark" });
      tab("Appearance");
      fireEvent.click(screen.getByRole("radio", { name: /Paper/ }));
      fireEvent.click(screen.getByRole("button", { name: "Save" }));
      world.unmount();
      expect(world.saved().theme).toBe("paper");
      expect(theme()).toBe("paper");
    });

    it("shows an unknown saved theme as dark and saves dark", () => {
      const world = openSettingsWindow(fakes, { theme: "neon" });
      tab("Appearance");
      expect(screen.getByRole("radio", { name: /Orvel Dark/ }).getAttribute("aria-checked")).toBe("true");
      fireEvent.click(screen.getByRole("button", { name: "Save" }));
      expect(world.saved().theme).toBe("dark");
    });
  });

  describe("feedback", () => {
    const box = () => within(panel()).getByLabelText("Feedback") as HTMLTextAreaElement;
    const send = () => within(panel()).getByRole("button", { name: /Send to the creators|Sending…/ });

    it("cannot send blanks and takes at most 4000 characters", () => {
      openSettingsWindow(fakes);
      tab("Advanced");
      fireEvent.change(box(), { target: { value: "   " } });
      expect(send().hasAttribute("disabled")).toBe(true);
      expect(box().maxLength).toBe(4000);
    });

    it("sends the trimmed text with the saved token, then thanks and empties the box", async () => {
      openSettingsWindow(fakes, { deviceToken: "dev_token" });
      tab("Advanced");
      fireEvent.change(box(), { target: { value: "  Love the sidebar  " } });
      fireEvent.click(send());
      expect(send().textContent).toBe("Sending…");
      await screen.findByText("Sent — thank you!");
      expect(box().value).toBe("");
      expect(fakes.account.feedback).toEqual([
        { message: "Love the sidebar", context: "settings", appVersion: "0.2.15", token: "dev_token" },
      ]);
      fireEvent.change(box(), { target: { value: "x" } });
      expect(screen.queryByText("Sent — thank you!")).toBeNull();
    });

    it("keeps the text after a failure and says so", async () => {
      fakes.account.inject({ path: "/feedback", status: 502 });
      openSettingsWindow(fakes);
      tab("Advanced");
      fireEvent.change(box(), { target: { value: "It crashed" } });
      fireEvent.click(send());
      await screen.findByText("Couldn't send right now — try again in a bit.");
      expect(box().value).toBe("It crashed");
      expect(fakes.account.requestsTo("POST", "/feedback")[0]?.headers.authorization).toBeUndefined();
    });
  });

  describe("the account section", () => {
    const field = () => screen.getByLabelText("Link code") as HTMLInputElement;

    it("formats the code as it is typed", () => {
      openSettingsWindow(fakes);
      fireEvent.change(field(), { target: { value: "ab1 c2d9" } });
      expect(field().value).toBe("AB1-C2D");
    });

    it("links with a six-character code and hands the saved record on", async () => {
      fakes.account.addLinkCode("AB1-C2D", { email: "ann@example.com" });
      const world = openSettingsWindow(fakes, { apiKey: "" });
      fireEvent.change(field(), { target: { value: "ab1c2d" } });
      fireEvent.keyDown(field(), { key: "Enter" });
      await waitFor(() => expect(world.onSave).toHaveBeenCalledOnce());
      expect(world.onSave.mock.calls[0]?.[0]).toMatchObject({
        accountEmail: "ann@example.com",
        deviceName: "Test laptop",
      });
      expect(world.saved().deviceToken).toBe(fakes.account.devices[0]?.token);
    });

    it("asks for a code and sends nothing when the field is empty", async () => {
      openSettingsWindow(fakes);
      fireEvent.click(screen.getByRole("button", { name: "Connect" }));
      await screen.findByText("Enter the code from pelmora.app/link");
      expect(fakes.account.requests).toHaveLength(0);
    });

    it("shows the linked address and disconnects without a request", () => {
      const world = openSettingsWindow(fakes, { deviceToken: "dev_1", accountEmail: "ann@example.com" });
      expect(screen.getByText("ann@example.com")).toBeTruthy();
      fireEvent.click(screen.getByRole("button", { name: "Disconnect" }));
      expect(world.onSave.mock.calls[0]?.[0]).toMatchObject({ deviceToken: "", accountEmail: "" });
      expect(fakes.account.requests).toHaveLength(0);
    });

    it("opens the link page in the browser", () => {
      const world = openSettingsWindow(fakes);
      fireEvent.click(screen.getByRole("link", { name: "pelmora.app/link" }));
      expect(world.services.openUrl).toHaveBeenCalledWith("https://pelmora.app/link");
    });
  });

  describe("what this platform lacks", () => {
    it("names Linux in the notes and still offers the completion sound and GitHub", () => {
      openSettingsWindow(fakes, {}, { capabilities: { speech: false, appleSources: false } });
      tab("Companion");
      expect(within(panel()).getByText("Spoken replies aren't available on Linux yet.")).toBeTruthy();
      expect(within(panel()).getByRole("switch", { name: /Completion sound/ })).toBeTruthy();
      tab("Notebook");
      expect(within(panel()).getByText("Apple Calendar and Reminders aren't available on Linux yet.")).toBeTruthy();
      expect(within(panel()).queryByRole("switch", { name: /Calendar/ })).toBeNull();
      expect(within(panel()).getByLabelText(/GitHub Issues/)).toBeTruthy();
    });
  });

  describe("the notebook tab", () => {
    it.each<[string, string | undefined, string]>([
      ["a chosen folder becomes the pending path", "/home/ann/Vault", "~/Vault"],
      ["a cancelled dialog changes nothing", undefined, "Not connected"],
    ])("%s", async (_name, picked, shown) => {
      openSettingsWindow(
        fakes,
        { orvelHome: "/home/ann/Documents/Orvel" },
        {
          services: { pickNotebookFolder: vi.fn(async () => picked) },
        },
      );
      tab("Notebook");
      expect(within(panel()).getByText("~/Documents/Orvel")).toBeTruthy();
      fireEvent.click(within(panel()).getByRole("button", { name: "Browse…" }));
      await within(panel()).findByText(shown);
    });
  });

  describe("the update check", () => {
    const staged: UpdateCheckResult = { status: "staged", update: { version: "0.3.0", apply: vi.fn(async () => {}) } };
    it.each<[string, UpdateCheckResult | Error, string]>([
      ["none", { status: "none" }, "You're on the latest version."],
      ["staged", staged, "Update 0.3.0 downloaded — restart to apply."],
      [
        "failed",
        { status: "failed", error: { name: "UnknownError", message: "no network" } },
        "Couldn't check for updates — UnknownError: no network. Check your connection and try again, or download the latest build from pelmora.app.",
      ],
      [
        "a call that throws",
        new Error("bridge gone"),
        "Couldn't check for updates — UnknownError: bridge gone. Check your connection and try again, or download the latest build from pelmora.app.",
      ],
    ])("shows the outcome %s", async (_name, outcome, line) => {
      let finish: (value: UpdateCheckResult) => void = () => {};
      let fail: (error: Error) => void = () => {};
      const checkForUpdate = vi.fn(
        () =>
          new Promise<UpdateCheckResult>((resolve, reject) => {
            finish = resolve;
            fail = reject;
          }),
      );
      openSettingsWindow(fakes, {}, { services: { checkForUpdate } });
      tab("Advanced");
      fireEvent.click(within(panel()).getByRole("button", { name: "Check for updates" }));
      expect(within(panel()).getByRole("button", { name: "Checking…" }).hasAttribute("disabled")).toBe(true);
      await act(async () => (outcome instanceof Error ? fail(outcome) : finish(outcome)));
      expect(within(panel()).getByText(line)).toBeTruthy();
      if (outcome === staged) {
        fireEvent.click(within(panel()).getByRole("button", { name: "Restart now" }));
        expect(staged.update.apply).toHaveBeenCalledOnce();
      }
    });
  });

  it("recalibration closes without saving, then starts the flow", () => {
    const world = openSettingsWindow(fakes);
    tab("Companion");
    fireEvent.click(within(panel()).getByRole("button", { name: "Recalibrate priorities →" }));
    expect(world.onClose).toHaveBeenCalledOnce();
    expect(world.onRecalibrate).toHaveBeenCalledOnce();
    expect(world.services.saveSettings).not.toHaveBeenCalled();
  });
});
