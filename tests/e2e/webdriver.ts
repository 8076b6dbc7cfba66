// A small client of the W3C WebDriver protocol, enough to drive the real
// application window through WebKitWebDriver: sessions, elements, keys,
// scripts and screenshots. Failures throw with the driver's message.
import { spawn, type ChildProcess } from "node:child_process";
import { createServer } from "node:net";

const elementKey = "element-6066-11e4-a52e-4f735466cecf";

/** Keys of the protocol's private-use range. */
export const keys = { control: "\uE009", escape: "\uE00C", enter: "\uE007", backspace: "\uE003" } as const;

async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export class WebDriverServer {
  private constructor(
    private readonly process: ChildProcess,
    readonly base: string,
  ) {}

  static async start(): Promise<WebDriverServer> {
    const port = await freePort();
    const child = spawn("WebKitWebDriver", [`--port=${port}`], { stdio: ["ignore", "inherit", "inherit"] });
    const server = new WebDriverServer(child, `http://127.0.0.1:${port}`);
    for (let attempt = 0; attempt < 100; attempt++) {
      try {
        const response = await fetch(`${server.base}/status`);
        if (response.ok) return server;
      } catch {
        // Not listening yet.
      }
      await sleep(100);
    }
    child.kill();
    throw new Error("WebKitWebDriver did not start");
  }

  async newSession(binary: string, args: string[]): Promise<Session> {
    const value = await command<{ sessionId: string }>(this.base, "POST", "/session", {
      capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary, args } } },
    });
    return new Session(this.base, value.sessionId);
  }

  stop(): void {
    this.process.kill();
  }
}

async function command<T>(base: string, method: string, path: string, body?: unknown): Promise<T> {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const reply = (await response.json()) as { value: T & { error?: string; message?: string } };
  if (!response.ok) throw new Error(`${method} ${path}: ${reply.value?.error}: ${reply.value?.message}`);
  return reply.value;
}

export class Element {
  constructor(
    private readonly session: Session,
    readonly id: string,
  ) {}

  click(): Promise<unknown> {
    return this.session.call("POST", `/element/${this.id}/click`, {});
  }

  type(text: string): Promise<unknown> {
    return this.session.call("POST", `/element/${this.id}/value`, { text });
  }

  text(): Promise<string> {
    return this.session.call("GET", `/element/${this.id}/text`);
  }
}

export class Session {
  constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  call<T>(method: string, path: string, body?: unknown): Promise<T> {
    return command<T>(this.base, method, `/session/${this.id}${path}`, body);
  }

  /** Runs a script in the page; `arguments` are the given values; a returned promise is awaited. */
  run<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call<T>("POST", "/execute/sync", { script, args });
  }

  async find(selector: string): Promise<Element> {
    const value = await this.call<Record<string, string>>("POST", "/element", {
      using: "css selector",
      value: selector,
    });
    return new Element(this, value[elementKey] as string);
  }

  /** The first element matching the selector whose text is exactly the given one. */
  async findByText(selector: string, text: string): Promise<Element> {
    const found = await this.waitFor(
      `const match = [...document.querySelectorAll(arguments[0])].find((e) => e.textContent.trim() === arguments[1]);
       return match ?? null;`,
      `${selector} reading "${text}"`,
      selector,
      text,
    );
    return new Element(this, (found as Record<string, string>)[elementKey] as string);
  }

  /** Polls a script until it answers something other than null, false or undefined. */
  async waitFor<T>(script: string, what: string, ...args: unknown[]): Promise<T> {
    for (let attempt = 0; attempt < 150; attempt++) {
      const value = await this.run<T>(script, ...args);
      if (value !== null && value !== undefined && value !== false) return value;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}`);
  }

  /** Presses a key with Control held, as one key press. */
  async pressControl(key: string): Promise<void> {
    await this.keys([keys.control, key]);
  }

  /** Presses the keys down in order and releases them in reverse. */
  async keys(chord: string[]): Promise<void> {
    const actions = [
      ...chord.map((value) => ({ type: "keyDown", value })),
      ...[...chord].reverse().map((value) => ({ type: "keyUp", value })),
    ];
    await this.call("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
    await this.call("DELETE", "/actions");
  }

  async screenshot(): Promise<Buffer> {
    return Buffer.from(await this.call<string>("GET", "/screenshot"), "base64");
  }

  async close(): Promise<void> {
    await command(this.base, "DELETE", `/session/${this.id}`);
  }
}
