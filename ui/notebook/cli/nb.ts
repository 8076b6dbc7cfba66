// The notebook's command-line tool: `npm run --silent nb -- COMMAND --root DIR …`.
// npm runs scripts from the repository root, so relative paths are read from
// the folder the user ran npm in (INIT_CWD).
import { runCli } from "./runCli";

const result = await runCli(process.argv.slice(2), process.env.INIT_CWD ?? process.cwd());
process.stdout.write(result.stdout);
process.stderr.write(result.stderr);
process.exitCode = result.code;
