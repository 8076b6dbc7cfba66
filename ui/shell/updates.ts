// The update checker. The host's updater service finds, verifies and
// installs updates; the web UI decides when to look, downloads what it finds
// at once, keeps it staged until the user restarts, and logs every step.
import { buildSettings } from "./buildSettings";
import { isDesktopApp } from "./hostBridge";
import { hostProcess, hostResources, hostUpdater } from "./hostServices";
import { appLog, type LogLevel } from "./log";
import { readStored } from "./storage";

export const stagedUpdateKey = "orvel:staged-update";

/** The version built into the web UI, "dev" when the build carries none. */
export function appVersion(): string {
  return buildSettings().appVersion;
}

export interface UpdateHandle {
  version: string;
  download(): Promise<void>;
  install(): Promise<void>;
  close(): Promise<void>;
}

export interface StagedUpdate {
  version: string;
  apply(): Promise<void>;
}

export type UpdateCheckResult =
  | { status: "none" }
  | { status: "staged"; update: StagedUpdate }
  | { status: "failed"; error: { name: string; message: string } };

export type UpdateCheckReason = "launch" | "timer" | "manual";
export type UpdateSource = () => Promise<UpdateHandle | null | undefined>;

export interface UpdateCheckerOptions {
  check?: UpdateSource;
  relaunch?: () => Promise<void>;
}

/** Writes one updater line to the application log; never fails. */
export function updaterLog(level: LogLevel, message: string): void {
  try {
    appLog(level, `updater: ${message}`);
  } catch {
    // A lost log line must not disturb an update.
  }
}

/** Name and message of a failure; the updater service reports plain texts. */
export function describeUpdateError(value: unknown): { name: string; message: string } {
  if (value instanceof Error) return { name: value.name, message: value.message };
  return { name: "UnknownError", message: String(value) };
}

/** The host updater's answer as a handle, its resource released by close. */
async function hostUpdateSource(): Promise<UpdateHandle | null> {
  const info = await hostUpdater.check();
  if (!info) return null;
  return {
    version: info.version,
    download: async () => {
      await hostUpdater.download(info.rid);
    },
    install: async () => {
      await hostUpdater.install(info.rid);
    },
    close: async () => {
      await hostResources.close(info.rid);
    },
  };
}

/** Outside the application window: a pretend update named by "orvel:staged-update". */
export async function localStagedUpdate(): Promise<UpdateHandle | null> {
  const version = readStored(stagedUpdateKey);
  if (!version) return null;
  const nothing = async () => {};
  return { version, download: nothing, install: nothing, close: nothing };
}

/** The updater service inside the application window, the local stand-in outside it. */
export function updateSource(): UpdateSource {
  return isDesktopApp() ? hostUpdateSource : localStagedUpdate;
}

async function processRestart(): Promise<void> {
  await hostProcess.restart();
}

/** Installs a downloaded update and restarts; a failure leaves it staged. */
export async function applyUpdate(handle: UpdateHandle, relaunch: () => Promise<void>): Promise<void> {
  updaterLog("info", `applying ${handle.version} — installing`);
  try {
    await handle.install();
    updaterLog("info", `install complete — relaunching into ${handle.version}`);
    await relaunch();
  } catch (error) {
    const { name, message } = describeUpdateError(error);
    updaterLog("error", `apply failed for ${handle.version} — ${name}: ${message}`);
  }
}

export function createUpdateChecker(options: UpdateCheckerOptions = {}) {
  let staged: StagedUpdate | undefined;

  async function check(reason: UpdateCheckReason): Promise<UpdateCheckResult> {
    if (staged) {
      updaterLog("info", `check skipped (${reason}) — ${staged.version} already staged this session`);
      return { status: "staged", update: staged };
    }
    updaterLog("info", `check starting (${reason})`);
    const source = options.check ?? updateSource();
    const relaunch = options.relaunch ?? processRestart;
    let handle: UpdateHandle | null | undefined;
    try {
      handle = await source();
      if (!handle) {
        updaterLog("info", `check found no update (${reason})`);
        return { status: "none" };
      }
      const found = handle;
      updaterLog("info", `check found ${found.version} (${reason}) — downloading`);
      await found.download();
      const update: StagedUpdate = { version: found.version, apply: () => applyUpdate(found, relaunch) };
      staged = update;
      updaterLog("info", `download complete — ${found.version} staged, waiting on restart`);
      return { status: "staged", update };
    } catch (error) {
      const description = describeUpdateError(error);
      if (handle) {
        try {
          await handle.close();
        } catch {
          // The handle is abandoned either way.
        }
      }
      updaterLog("error", `check failed (${reason}) — ${description.name}: ${description.message}`);
      return { status: "failed", error: description };
    }
  }

  return { check };
}

export type UpdateChecker = ReturnType<typeof createUpdateChecker>;

/** The web UI's one checker, shared by the root view and the settings window. */
export const updateChecker = createUpdateChecker();
