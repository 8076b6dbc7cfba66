// Runs one fake from the command line for tests in other languages:
//
//   npx tsx tests/fakes/serve.ts NAME [--config FILE] [--until-signal]
//
// It prints one JSON line {"port":N,"base":"http://127.0.0.1:N"} on standard
// output once it listens, then serves until standard input closes or it gets
// SIGTERM or SIGINT (with --until-signal, standard input is ignored). FILE is
// JSON handed to the fake's configure(), as POST /__control/configure does;
// "{base}" in its texts becomes the fake's base URL.
//
// A caller that stops the fake by signal should start it as
// "node --import tsx tests/fakes/serve.ts NAME": npx passes standard input on
// to the fake but not signals.
import { readFileSync } from "node:fs";
import { fakeFactories } from "./registry";

function usage(message: string): never {
  process.stderr.write(`${message}\nusage: serve.ts NAME [--config FILE] [--until-signal]\n`);
  process.stderr.write(`fakes: ${Object.keys(fakeFactories).join(", ")}\n`);
  process.exit(2);
}

async function main(): Promise<void> {
  const args = process.argv.slice(2);
  const name = args[0];
  if (!name || name.startsWith("-")) usage("no fake named");
  const factory = fakeFactories[name];
  if (!factory) usage(`no fake called "${name}"`);
  let configText: string | undefined;
  let untilSignal = false;
  for (let i = 1; i < args.length; i++) {
    if (args[i] === "--config") {
      const file = args[++i];
      if (!file) usage("--config needs a file");
      configText = readFileSync(file, "utf8");
    } else if (args[i] === "--until-signal") {
      untilSignal = true;
    } else {
      usage(`unknown option ${args[i]}`);
    }
  }

  const fake = factory();
  const base = await fake.start();
  if (configText !== undefined) fake.configure(JSON.parse(configText.replaceAll("{base}", base)));

  let stopping = false;
  const stop = () => {
    if (stopping) return;
    stopping = true;
    void fake.stop().then(() => process.exit(0));
  };
  process.on("SIGTERM", stop);
  process.on("SIGINT", stop);
  if (!untilSignal) {
    process.stdin.on("end", stop);
    process.stdin.on("close", stop);
    process.stdin.resume();
  }
  process.stdout.write(`${JSON.stringify({ port: fake.port, base })}\n`);
}

main().catch((error: unknown) => {
  process.stderr.write(`${error instanceof Error ? error.message : String(error)}\n`);
  process.exit(1);
});
