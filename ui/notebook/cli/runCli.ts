// One run of the notebook tool: arguments in, JSON or the failure sentence out.
import { failureText } from "../fileAccess/fileAccess";
import { createNodeFileAccess } from "../fileAccess/nodeFileAccess";
import { parseArgs } from "./args";
import { commands } from "./commands";

export interface CliResult {
  code: number;
  stdout: string;
  stderr: string;
}

export const usage = `Usage: npm run --silent nb -- COMMAND --root DIR [--root DIR] [--now YYYY-MM-DDTHH:MM] [options]
Commands: ${Object.keys(commands).join(", ")}`;

/** Runs one command; relative folders are taken from `baseDir`, the clock from `clock`. */
export async function runCli(
  argv: readonly string[],
  baseDir: string,
  clock: () => Date = () => new Date(),
): Promise<CliResult> {
  try {
    const options = parseArgs(argv, baseDir, clock);
    const command = commands[options.command];
    if (!command) throw new Error(`Unknown command ${options.command}.\n${usage}`);
    const home = options.roots[0];
    if (home === undefined) throw new Error("Pass the notebook folder with --root DIR.");
    const value = await command(createNodeFileAccess(), options, home);
    return { code: 0, stdout: `${JSON.stringify(value, null, 2)}\n`, stderr: "" };
  } catch (error) {
    return { code: 1, stdout: "", stderr: `${failureText(error)}\n` };
  }
}
