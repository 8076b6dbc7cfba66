// A stand-in for the native host's page bridge, for tests of the modules that
// call native commands or shell services. Each command answers through a
// handler; a handler that throws or rejects makes the call reject with that
// value, as the host rejects with its failure sentence.

type Handler = (args: Record<string, unknown>) => unknown;
type EventHandler = (payload: unknown) => void;

export interface FakeHostCall {
  cmd: string;
  args: Record<string, unknown>;
}

export interface FakeHost {
  /** Every call in the order made. */
  readonly calls: FakeHostCall[];
  /** Answers a command; later registrations replace earlier ones. */
  handle(cmd: string, handler: Handler): void;
  /** The calls of one command. */
  callsOf(cmd: string): Record<string, unknown>[];
  /** Delivers an application event to the page's listeners. */
  emit(event: string, payload?: unknown): void;
  /** How many listeners an event has now. */
  listenerCount(event: string): number;
  /** Removes the bridge from the page again. */
  uninstall(): void;
}

interface WindowLike {
  __PELMORA_HOST__?: unknown;
}

export function installFakeHost(): FakeHost {
  const handlers = new Map<string, Handler>();
  const listeners = new Map<string, Set<EventHandler>>();
  const calls: FakeHostCall[] = [];
  const globals = globalThis as unknown as { window?: WindowLike };
  const hadWindow = globals.window !== undefined;
  if (!hadWindow) globals.window = {};
  const target = globals.window as WindowLike;

  target.__PELMORA_HOST__ = {
    invoke(cmd: string, args: Record<string, unknown>): Promise<unknown> {
      calls.push({ cmd, args });
      const handler = handlers.get(cmd);
      if (!handler) return Promise.reject(`Command ${cmd} not found`);
      try {
        return Promise.resolve(handler(args));
      } catch (error) {
        return Promise.reject(error);
      }
    },
    listen(event: string, handler: EventHandler): Promise<() => void> {
      const set = listeners.get(event) ?? new Set<EventHandler>();
      listeners.set(event, set);
      set.add(handler);
      return Promise.resolve(() => {
        set.delete(handler);
      });
    },
  };

  return {
    calls,
    handle(cmd, handler) {
      handlers.set(cmd, handler);
    },
    callsOf(cmd) {
      return calls.filter((call) => call.cmd === cmd).map((call) => call.args);
    },
    emit(event, payload) {
      for (const handler of [...(listeners.get(event) ?? [])]) handler(payload);
    },
    listenerCount(event) {
      return listeners.get(event)?.size ?? 0;
    },
    uninstall() {
      delete target.__PELMORA_HOST__;
      if (!hadWindow) delete globals.window;
    },
  };
}
