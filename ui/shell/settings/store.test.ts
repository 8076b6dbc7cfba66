import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { memorySettingsWorld, settingsPath, type MemorySettingsWorld } from "../testing/memorySettingsPorts";
import { defaultSettings } from "./record";
import { createSettingsStore, localSettingsKey, unreadableFileMessage, type SettingsStore } from "./store";

const tempPath = `${settingsPath}.tmp`;
const backupPath = `${settingsPath}.bak`;

let world: MemorySettingsWorld;
let store: SettingsStore;

function local(): Record<string, unknown> | null {
  const text = world.storage.getItem(localSettingsKey);
  return text === null ? null : (JSON.parse(text) as Record<string, unknown>);
}

function seed(options: { file?: unknown; local?: unknown }) {
  if (options.file !== undefined) {
    world.files.files.set(settingsPath, typeof options.file === "string" ? options.file : JSON.stringify(options.file));
  }
  if (options.local !== undefined) world.storage.setItem(localSettingsKey, JSON.stringify(options.local));
  world.storage.writeCounts.clear();
}

beforeEach(() => {
  world = memorySettingsWorld();
  store = createSettingsStore(world.ports);
});

afterEach(() => {
  vi.useRealTimers();
});

describe("loading", () => {
  it("starts from the defaults when neither copy exists, seeding the file", async () => {
    world.clock.now = 42_000;
    await store.loadSettings();
    expect(store.getSettings()).toEqual({ ...defaultSettings, writableDirs: [] });
    expect(world.files.json(settingsPath)._savedAt).toBe(42_000);
    expect(local()?._savedAt).toBe(0);
  });

  it.each([
    {
      name: "equal stamps keep the file and leave it alone",
      file: { theme: "paper", _savedAt: 500 },
      local: { theme: "eink", _savedAt: 500 },
      theme: "paper",
      fileWritten: false,
    },
    {
      name: "a newer local copy wins and rewrites the file",
      file: { theme: "paper", _savedAt: 500 },
      local: { theme: "eink", _savedAt: 900 },
      theme: "eink",
      fileWritten: true,
    },
    {
      name: "an older local copy loses to the file",
      file: { theme: "paper", _savedAt: 900 },
      local: { theme: "eink", _savedAt: 500 },
      theme: "paper",
      fileWritten: false,
    },
    {
      name: "a local copy without a stamp loses to a file without one",
      file: { theme: "paper" },
      local: { theme: "eink" },
      theme: "paper",
      fileWritten: false,
    },
    {
      name: "a local copy alone wins and seeds the file",
      local: { theme: "eink", _savedAt: 5 },
      theme: "eink",
      fileWritten: true,
    },
  ])("$name", async ({ file, local: localCopy, theme, fileWritten }) => {
    seed({ file, local: localCopy });
    await store.loadSettings();
    expect(store.getSettings().theme).toBe(theme);
    expect(world.files.writesTo(tempPath) > 0).toBe(fileWritten);
    if (fileWritten) expect(world.files.json(settingsPath).theme).toBe(theme);
    // The local copy takes the larger stamp of the two it saw.
    const stamps = [file, localCopy].map((copy) => (copy?._savedAt as number | undefined) ?? 0);
    expect(local()?._savedAt).toBe(Math.max(...stamps));
  });

  it.each([
    ["text that is not JSON", "{ not json"],
    ["JSON that is not a record", "[1, 2]"],
  ])("preserves a file holding %s as settings.json.bak and rewrites it", async (_name, text) => {
    seed({ file: text, local: { theme: "eink", _savedAt: 1 } });
    await store.loadSettings();
    expect(world.files.files.get(backupPath)).toBe(text);
    expect(world.consoleLines).toContain(unreadableFileMessage);
    expect(store.getSettings().theme).toBe("eink");
    expect(world.files.json(settingsPath).theme).toBe("eink");
  });

  it("treats a file that cannot be read as missing and rewrites it", async () => {
    seed({ file: { theme: "paper", _savedAt: 9 }, local: { theme: "eink", _savedAt: 1 } });
    world.files.unreadable.add(settingsPath);
    await store.loadSettings();
    expect(store.getSettings().theme).toBe("eink");
    expect(world.files.writesTo(tempPath)).toBe(1);
    expect(world.files.files.has(backupPath)).toBe(false);
  });

  it("serves from the local copy alone without a file service", async () => {
    world.files.unavailable = true;
    seed({ local: { theme: "eink", _savedAt: 7 } });
    await store.loadSettings();
    expect(store.getSettings().theme).toBe("eink");
    expect(world.files.ops).toEqual([]);
    expect(world.consoleLines).toEqual([]);
  });

  it("falls back to the file when local storage is refused", async () => {
    seed({ file: { theme: "paper", _savedAt: 9 } });
    world.storage.refuse = true;
    await store.loadSettings();
    expect(store.getSettings().theme).toBe("paper");
  });

  it("migrates earlier keys and drops them at the next save", async () => {
    seed({ file: { externalVaultPath: "/vault", notebookPath: "/old", _savedAt: 9 } });
    await store.loadSettings();
    expect(store.getSettings()).toMatchObject({ externalNotebookPath: "/vault", externalVaultPath: "/vault" });
    store.saveSettings({ notebookPath: "/typed" });
    expect(local()).not.toHaveProperty("notebookPath");
    expect(local()).not.toHaveProperty("externalVaultPath");
    expect(local()?.externalNotebookPath).toBe("/vault");
  });
});

describe("secret fields", () => {
  it("moves a secret of an earlier version's copy into the keychain and out of both copies", async () => {
    seed({ file: { apiKey: "sk-ant-123", mode: "claude", _savedAt: 9 }, local: { apiKey: "sk-ant-123", _savedAt: 3 } });
    await store.loadSettings();
    expect(world.keychain.items.get("apiKey")).toBe("sk-ant-123");
    expect(store.getSettings().apiKey).toBe("sk-ant-123");
    expect(world.files.json(settingsPath)).not.toHaveProperty("apiKey");
    expect(local()).not.toHaveProperty("apiKey");
  });

  it("takes every secret from the keychain, leaving a missing device token absent", async () => {
    world.keychain.items.set("openaiApiKey", "sk-open");
    seed({ file: { _savedAt: 9 } });
    await store.loadSettings();
    const settings = store.getSettings();
    expect(settings).toMatchObject({ openaiApiKey: "sk-open", apiKey: "", tavilyApiKey: "" });
    expect("deviceToken" in settings).toBe(false);
  });

  it("keeps a secret in its copy while the keychain refuses it, and moves it once it answers", async () => {
    seed({ file: { deviceToken: "tok-secret", _savedAt: 9 } });
    world.keychain.unreachable = true;
    await store.loadSettings();
    expect(store.getSettings().deviceToken).toBe("tok-secret");
    expect(world.files.json(settingsPath).deviceToken).toBe("tok-secret");
    expect(local()?.deviceToken).toBe("tok-secret");
    expect(world.appLogLines.some((l) => l.startsWith("[error] settings keychain write failed for deviceToken:"))).toBe(
      true,
    );
    expect(world.appLogLines.join("\n")).not.toContain("tok-secret");

    world.keychain.unreachable = false;
    const later = createSettingsStore(world.ports);
    await later.loadSettings();
    expect(world.keychain.items.get("deviceToken")).toBe("tok-secret");
    expect(world.files.json(settingsPath)).not.toHaveProperty("deviceToken");
    expect(local()).not.toHaveProperty("deviceToken");
  });

  it("stores changed secrets in the keychain only, and removes an emptied one", async () => {
    await store.loadSettings();
    store.saveSettings({ tavilyApiKey: "tvly-1", theme: "paper" });
    await vi.waitFor(() => expect(world.keychain.items.get("tavilyApiKey")).toBe("tvly-1"));
    expect(local()).not.toHaveProperty("tavilyApiKey");
    store.saveSettings({ tavilyApiKey: "" });
    await vi.waitFor(() => expect(world.keychain.items.has("tavilyApiKey")).toBe(false));
  });

  it("keeps a secret that the keychain refused in memory and retries it with the next save", async () => {
    await store.loadSettings();
    world.keychain.unreachable = true;
    store.saveSettings({ apiKey: "sk-new" });
    await vi.waitFor(() => expect(store.unsavedSecretFields()).toEqual(["apiKey"]));
    expect(store.getSettings().apiKey).toBe("sk-new");
    expect(local()).not.toHaveProperty("apiKey");

    world.keychain.unreachable = false;
    store.saveSettings({ theme: "eink" });
    await vi.waitFor(() => expect(world.keychain.items.get("apiKey")).toBe("sk-new"));
    expect(store.unsavedSecretFields()).toEqual([]);
  });

  it("writes the keychain in the order of the saves", async () => {
    await store.loadSettings();
    // The first write is slow; were the writes not queued, it would land last.
    world.keychain.writeLatencies.push(30, 0, 0);
    store.saveSettings({ apiKey: "first" });
    store.saveSettings({ apiKey: "second" });
    store.saveSettings({ apiKey: "third" });
    await new Promise((resolve) => setTimeout(resolve, 60));
    expect(world.keychain.items.get("apiKey")).toBe("third");
  });
});

describe("saving", () => {
  beforeEach(async () => {
    await store.loadSettings();
    world.files.ops.length = 0;
    world.storage.writeCounts.clear();
    vi.useFakeTimers();
  });

  it("turns three saves within 200 ms into one file write 500 ms after the last", async () => {
    store.saveSettings({ theme: "paper" });
    await vi.advanceTimersByTimeAsync(100);
    store.saveSettings({ habitGoal: "walk" });
    await vi.advanceTimersByTimeAsync(100);
    store.saveSettings({ longTermGoal: "run" });
    expect(world.storage.writeCounts.get(localSettingsKey)).toBe(3);
    await vi.advanceTimersByTimeAsync(499);
    expect(world.files.writesTo(tempPath)).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(world.files.writesTo(tempPath)).toBe(1);
    expect(world.files.json(settingsPath)).toMatchObject({ theme: "paper", habitGoal: "walk", longTermGoal: "run" });
    expect(Object.keys(world.files.json(settingsPath)).at(-1)).toBe("_savedAt");
  });

  it("writes the file at a close request and not again when the timer would have fired", async () => {
    store.saveSettings({ theme: "paper" });
    await world.requestClose();
    expect(world.files.writesTo(tempPath)).toBe(1);
    expect(world.files.json(settingsPath).theme).toBe("paper");
    await vi.advanceTimersByTimeAsync(1000);
    expect(world.files.writesTo(tempPath)).toBe(1);
  });

  it("flushes on beforeunload, and a flush without a pending write writes nothing", async () => {
    await store.flushSettings();
    expect(world.files.ops).toEqual([]);
    store.saveSettings({ theme: "eink" });
    world.unload();
    await vi.advanceTimersByTimeAsync(0);
    expect(world.files.json(settingsPath).theme).toBe("eink");
  });

  it("runs overlapping file writes one at a time, the latest record last", async () => {
    let open!: () => void;
    world.files.writeGate = new Promise<void>((resolve) => (open = resolve));
    store.saveSettings({ theme: "paper" });
    await vi.advanceTimersByTimeAsync(500);
    store.saveSettings({ theme: "eink" });
    const flushed = store.flushSettings();
    world.files.writeGate = undefined;
    open();
    await flushed;
    expect(world.files.ops.map((o) => o.op)).toEqual(["mkdir", "write", "rename", "mkdir", "write", "rename"]);
    expect(world.files.json(settingsPath).theme).toBe("eink");
    expect(world.files.files.has(tempPath)).toBe(false);
  });

  it("logs a failed file write and succeeds with the next save", async () => {
    world.files.failOnce.add("rename");
    store.saveSettings({ theme: "paper" });
    await vi.advanceTimersByTimeAsync(500);
    expect(world.consoleLines).toContain("settings file write failed: rename refused");
    store.saveSettings({ theme: "contrast" });
    await vi.advanceTimersByTimeAsync(500);
    expect(world.files.json(settingsPath).theme).toBe("contrast");
  });

  it("hands out copies that do not reach the cache", () => {
    const copy = store.getSettings();
    copy.theme = "changed";
    expect(store.getSettings().theme).toBe("dark");
  });
});
