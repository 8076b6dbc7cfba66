// The real application window, driven through WebKitWebDriver: the first
// start, the layout shortcuts, the theme preview and its persistence, an
// Anthropic key in the keychain, linking the device, and the tray's request
// for the daily setup. Run by tests/e2e/run.sh, which provides the display,
// the session bus with an unlocked keyring and a temporary HOME.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { homedir, tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { AccountFake } from "../fakes/account";
import { AnthropicModelsFake } from "../fakes/models";
import { scaffoldFolders, starterFiles } from "../../ui/notebook/folder/scaffold";
import { keys, WebDriverServer, type Session } from "./webdriver";

const binary = resolve(process.env.PELMORA_BINARY ?? "build/pelmora");
const screenshots = resolve(process.env.PELMORA_E2E_OUT ?? "test-results/e2e");
const home = homedir();
const dataDir = join(process.env.XDG_DATA_HOME ?? join(home, ".local/share"), "com.brakwin.pelmora");
const settingsFile = join(dataDir, "settings.json");
const notebookHome = join(home, "Documents", "Orvel");
const anthropicKey = "sk-ant-e2e-0123456789abcdef";
const linkCode = "AB1-C2D";
const accountEmail = "e2e@example.com";
const secretFields = ["apiKey", "openaiApiKey", "tavilyApiKey", "deviceToken"];

const sleep = (ms: number) => new Promise((resolvePause) => setTimeout(resolvePause, ms));

function check(condition: unknown, what: string): void {
  if (!condition) throw new Error(`check failed: ${what}`);
}

async function eventually(what: string, test: () => boolean | Promise<boolean>): Promise<void> {
  for (let attempt = 0; attempt < 100; attempt++) {
    if (await test()) return;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

async function step(name: string, body: () => Promise<void>): Promise<void> {
  process.stdout.write(`- ${name} … `);
  await body();
  process.stdout.write("ok\n");
}

function settingsOnDisk(): Record<string, unknown> {
  return JSON.parse(readFileSync(settingsFile, "utf8")) as Record<string, unknown>;
}

/** Every item of the application's keychain schema, with its secret, as secret-tool prints them. */
function keychainItems(): string {
  return execFileSync("secret-tool", ["search", "--all", "--unlock", "xdg:schema", "com.pelmora.Secret"], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "pipe"],
  });
}

const present = (selector: string) => `return document.querySelector(${JSON.stringify(selector)}) !== null;`;
const absent = (selector: string) => `return document.querySelector(${JSON.stringify(selector)}) === null;`;
const dataTheme = "return document.documentElement.getAttribute('data-theme');";
const themeIs = (id: string) => `return document.documentElement.getAttribute('data-theme') === ${JSON.stringify(id)};`;
const settingsWindow = ".settings-window";

async function shoot(session: Session, name: string): Promise<void> {
  // Lets transitions and fonts settle before the picture.
  await sleep(400);
  writeFileSync(join(screenshots, `${name}.png`), await session.screenshot());
}

async function openApp(driver: WebDriverServer, fakes: { account: AccountFake; anthropic: AnthropicModelsFake }) {
  const session = await driver.newSession(binary, ["--automation"]);
  await session.waitFor("return document.getElementById('root')?.childElementCount > 0;", "the root view");
  await session.run("window.__PELMORA_AUTOMATION__.overrideEndpoints(arguments[0]);", {
    serviceApiBase: fakes.account.base,
    anthropicApiBase: fakes.anthropic.base,
  });
  return session;
}

async function openSettings(session: Session, tab: string): Promise<void> {
  await session.pressControl(",");
  await session.waitFor(present(settingsWindow), "the settings window");
  await (await session.findByText('[role="tab"]', tab)).click();
}

async function saveSettings(session: Session): Promise<void> {
  await (await session.findByText(".settings-footer button", "Save")).click();
  await session.waitFor(absent(settingsWindow), "the settings window to close");
}

async function closeApp(session: Session): Promise<void> {
  try {
    await session.close();
  } catch (error) {
    // Closing only hides the window; the driver still ends the process.
    process.stdout.write(`(session close: ${(error as Error).message}) `);
  }
}

async function main(): Promise<void> {
  check(existsSync(binary), `the application at ${binary}`);
  // The test writes a notebook and keychain items: never into a real user's home.
  check(home.startsWith(tmpdir()), `a temporary HOME, not ${home}`);
  mkdirSync(screenshots, { recursive: true });

  const account = new AccountFake().addLinkCode(linkCode, { email: accountEmail });
  const anthropic = new AnthropicModelsFake({ keys: [anthropicKey] });
  await Promise.all([account.start(), anthropic.start()]);
  const driver = await WebDriverServer.start();
  const fakes = { account, anthropic };
  let session = await openApp(driver, fakes);

  try {
    await step("the first start lays out the notebook and writes settings.json without secrets", async () => {
      await session.waitFor(present('[data-placeholder="Onboarding"]'), "the onboarding");
      const expected = starterFiles(notebookHome, "").map((file) => file.path);
      await eventually("the starter notes", () => expected.every((path) => existsSync(path)));
      for (const folder of scaffoldFolders) check(existsSync(join(notebookHome, folder)), `the folder ${folder}`);
      await eventually("settings.json", () => existsSync(settingsFile));
      await eventually("the notebook home in settings.json", () => settingsOnDisk().orvelHome === notebookHome);
      const stored = settingsOnDisk();
      for (const field of secretFields) check(!(field in stored), `settings.json without ${field}`);
      check(typeof stored._savedAt === "number", "the storage stamp in settings.json");
      await shoot(session, "onboarding");
    });

    await step("the main layout follows the onboarding with the daily setup open", async () => {
      await (await session.findByText("button", "Finish onboarding")).click();
      await session.waitFor(present('[data-placeholder="DailySetupOverlay"]'), "the daily setup");
      await shoot(session, "daily-setup");
      await session.keys([keys.escape]);
      await session.waitFor(absent('[data-placeholder="DailySetupOverlay"]'), "the daily setup to close");
      await shoot(session, "main-window");
    });

    await step("Ctrl+J toggles the Today panel", async () => {
      const today = '[data-placeholder="NotebookPanel"][data-detail="today"]';
      await session.pressControl("j");
      await session.waitFor(present(today), "the Today panel");
      await shoot(session, "today-panel");
      await session.pressControl("j");
      await session.waitFor(absent(today), "the Today panel to close");
    });

    await step("Ctrl+K opens the search", async () => {
      await session.pressControl("k");
      await session.waitFor(present('[data-placeholder="SearchOverlay"]'), "the search");
      await session.keys([keys.escape]);
      await session.waitFor(absent('[data-placeholder="SearchOverlay"]'), "the search to close");
    });

    await step("Ctrl+, opens the settings window with its five tabs", async () => {
      await session.pressControl(",");
      await session.waitFor(present(settingsWindow), "the settings window");
      const tabs = ["AI Source", "Appearance", "Companion", "Notebook", "Advanced"];
      for (const tab of tabs) {
        await (await session.findByText('[role="tab"]', tab)).click();
        await session.waitFor(
          `return document.querySelector('[role="tab"][aria-selected="true"]')?.textContent === arguments[0];`,
          `the ${tab} tab`,
          tab,
        );
        await shoot(session, `settings-${tab.toLowerCase().replace(/\s+/g, "-")}`);
      }
      await session.keys([keys.escape]);
      await session.waitFor(absent(settingsWindow), "the settings window to close");
    });

    await step("choosing Paper previews it and Escape restores the saved theme", async () => {
      await openSettings(session, "Appearance");
      await (await session.findByText(".theme-name", "Paper")).click();
      await session.waitFor(themeIs("paper"), "the Paper preview");
      await session.keys([keys.escape]);
      await session.waitFor(absent(settingsWindow), "the settings window to close");
      check((await session.run<string>(dataTheme)) === "dark", "the saved theme restored");
    });

    await step("Save keeps Paper", async () => {
      await openSettings(session, "Appearance");
      await (await session.findByText(".theme-name", "Paper")).click();
      await saveSettings(session);
      check((await session.run<string>(dataTheme)) === "paper", "Paper after Save");
      await eventually("Paper in settings.json", () => settingsOnDisk().theme === "paper");
      await shoot(session, "main-window-paper");
    });

    await step("an Anthropic key typed in settings lands in the keychain only", async () => {
      await openSettings(session, "AI Source");
      await (await session.findByText(".text-button", "▸ Have your own AI?")).click();
      await (await session.findByText(".chip", "Claude API")).click();
      await (await session.find('input[placeholder="sk-ant-…"]')).type(anthropicKey);
      await session.waitFor(
        "return [...document.querySelectorAll('.section-tag')].some((tag) => tag.textContent === '3 available');",
        "Anthropic's model list",
      );
      check(
        anthropic.requests.some((request) => request.headers["x-api-key"] === anthropicKey),
        "the key sent",
      );
      await shoot(session, "settings-ai-source-claude");
      await saveSettings(session);
      await eventually("the key in the keychain", () => keychainItems().includes(anthropicKey));
      await eventually("mode claude in settings.json", () => settingsOnDisk().mode === "claude");
      check(!readFileSync(settingsFile, "utf8").includes(anthropicKey), "settings.json without the key");
      const local = await session.run<string>("return localStorage.getItem('orvel:settings');");
      check(local.includes('"mode":"claude"') && !local.includes(anthropicKey), "the local copy without the key");
    });

    await step("a six-character code links the device", async () => {
      await openSettings(session, "AI Source");
      await (await session.find('input[aria-label="Link code"]')).type("ab1c2d");
      check(
        (await session.run<string>("return document.querySelector('input[aria-label=\"Link code\"]').value;")) ===
          linkCode,
        "the code shown as XXX-XXX",
      );
      await (await session.findByText(".account-connect button", "Connect")).click();
      await session.waitFor(absent(settingsWindow), "the settings window to close after linking");
      check(account.devices.length === 1, "one device registered");
      const token = account.devices[0]?.token ?? "";
      await eventually("the device token in the keychain", () => keychainItems().includes(token));
      await eventually("the account in settings.json", () => settingsOnDisk().accountEmail === accountEmail);
      const onDisk = readFileSync(settingsFile, "utf8");
      check(!onDisk.includes(token) && !("deviceToken" in settingsOnDisk()), "settings.json without the token");
      await openSettings(session, "AI Source");
      await session.findByText(".account-email", accountEmail);
      await session.keys([keys.escape]);
      await session.waitFor(absent(settingsWindow), "the settings window to close");
    });

    await step("the tray's request opens the daily setup", async () => {
      // The tray menu cannot be clicked without a tray host; this is the event its item sends to the page.
      await session.run("window.__pelmoraEvent('tray://run-daily-setup', null);");
      await session.waitFor(present('[data-placeholder="DailySetupOverlay"]'), "the daily setup");
      await session.keys([keys.escape]);
    });

    await step("after a restart the theme, the key and the link are still there", async () => {
      await closeApp(session);
      session = await openApp(driver, fakes);
      await session.waitFor(present('[data-placeholder="ChatView"]'), "the main layout");
      check((await session.run<string>(dataTheme)) === "paper", "Paper after the restart");
      check(
        await session.run<boolean>(absent('[data-placeholder="DailySetupOverlay"]')),
        "no second daily setup today",
      );
      await openSettings(session, "AI Source");
      await session.findByText(".account-email", accountEmail);
      const typed = await session.run<string>(
        "return document.querySelector('input[placeholder=\"sk-ant-…\"]')?.value;",
      );
      check(typed === anthropicKey, "the key read back from the keychain");
      await (await session.findByText('[role="tab"]', "Appearance")).click();
      check(
        await session.run<boolean>(
          "return [...document.querySelectorAll('[role=radio]')].find((row) => row.textContent.includes('Paper'))?.getAttribute('aria-checked') === 'true';",
        ),
        "Paper selected in the settings",
      );
      await session.keys([keys.escape]);
    });

    await step("the page is drawn with its style sheet and bundled fonts", async () => {
      const styled = await session.run<{ rules: number; font: boolean; background: string }>(
        `const sheet = document.styleSheets[0];
         let rules = 0;
         try { rules = sheet ? sheet.cssRules.length : 0; } catch { rules = -1; }
         return { rules, font: document.fonts.check("14px Inter"), background: getComputedStyle(document.body).backgroundColor };`,
      );
      check(styled.rules > 0, `the style sheet parsed (rules: ${styled.rules})`);
      check(styled.font, "the Inter font loaded");
      check(styled.background === "rgb(243, 234, 216)", `the Paper surface behind the page (${styled.background})`);
    });
  } finally {
    await closeApp(session);
    driver.stop();
    await Promise.all([account.stop(), anthropic.stop()]);
  }
  process.stdout.write(`screenshots in ${screenshots}\n`);
}

main().then(
  () => process.exit(0),
  (error: unknown) => {
    process.stderr.write(`\nFAIL: ${error instanceof Error ? error.message : String(error)}\n`);
    process.exit(1);
  },
);
