// The built page in a plain browser: the shell falls back to local storage
// for the settings, the capabilities and a staged update.
import { existsSync } from "node:fs";
import type { Browser, Page } from "playwright-core";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import type { BrowserShellHandle } from "../../ui/shell/browserDebug";
import { launchChromium } from "./chromium";
import { serveFolder, type StaticServer } from "./staticServer";

declare global {
  interface Window {
    __PELMORA_BROWSER_SHELL__?: BrowserShellHandle;
  }
}

let server: StaticServer;
let browser: Browser;
let page: Page;

beforeAll(async () => {
  if (!existsSync("dist/index.html")) throw new Error('No built page in dist/: run "npx vite build" first.');
  server = await serveFolder("dist");
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

beforeEach(async () => {
  page = await browser.newPage();
  await openPage();
  await page.evaluate(() => localStorage.clear());
});

/** Loads (or reloads) the page and waits for the shell's browser handle. */
async function openPage(reload = false): Promise<void> {
  if (reload) await page.reload();
  else await page.goto(server.base);
  await page.waitForFunction(() => window.__PELMORA_BROWSER_SHELL__ !== undefined);
}

describe("the browser fallback", () => {
  it("saves settings and reads them back after a reload, keeping secrets out of local storage", async () => {
    await page.evaluate(async () => {
      const shell = window.__PELMORA_BROWSER_SHELL__;
      if (!shell) throw new Error("no shell handle");
      await shell.loadSettings();
      shell.saveSettings({ theme: "paper", habitGoal: "Walk daily", apiKey: "sk-ant-browser" });
    });
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem("orvel:settings") ?? "null"));
    expect(stored).toMatchObject({ theme: "paper", habitGoal: "Walk daily" });
    expect(typeof stored._savedAt).toBe("number");
    expect(stored).not.toHaveProperty("apiKey");

    await openPage(true);
    const reloaded = await page.evaluate(async () => {
      const shell = window.__PELMORA_BROWSER_SHELL__;
      if (!shell) throw new Error("no shell handle");
      await shell.loadSettings();
      return shell.getSettings();
    });
    expect(reloaded).toMatchObject({ theme: "paper", habitGoal: "Walk daily", mode: "pelmora", apiKey: "" });
    expect(reloaded).not.toHaveProperty("_savedAt");
  });

  it("answers capabilities from the defaults and the stored overrides", async () => {
    await page.evaluate(() =>
      localStorage.setItem("orvel:capabilities", JSON.stringify({ speech: false, os: "windows" })),
    );
    await openPage(true);
    const capabilities = await page.evaluate(() => window.__PELMORA_BROWSER_SHELL__?.getCapabilities());
    expect(capabilities).toEqual({ appleSources: true, dictation: true, speech: false, sync: true, os: "macos" });
  });

  it("stages the update named in local storage without downloading anything", async () => {
    const none = await page.evaluate(() => window.__PELMORA_BROWSER_SHELL__?.checkForUpdate());
    expect(none).toEqual({ status: "none" });
    await page.evaluate(() => localStorage.setItem("orvel:staged-update", "0.9.0"));
    const staged = await page.evaluate(() => window.__PELMORA_BROWSER_SHELL__?.checkForUpdate());
    expect(staged).toEqual({ status: "staged", version: "0.9.0" });
  });
});
