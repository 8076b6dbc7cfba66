#pragma once
// The page side of the bridge, injected at document start into the app's own
// top frame. It gives the page `invoke` and `listen` and nothing else; the
// host answers by calling the two hidden functions it defines.
namespace pelmora::shell {

inline constexpr const char* kBridgeScript = R"JS((() => {
  if (window.__PELMORA_HOST__) return;
  const pending = new Map();
  const listeners = new Map();
  let nextId = 1;
  const post = (message) => window.webkit.messageHandlers.pelmora.postMessage(JSON.stringify(message));
  const host = {
    invoke(cmd, args) {
      return new Promise((resolve, reject) => {
        const id = nextId++;
        pending.set(id, { resolve, reject });
        try {
          post({ id, cmd: String(cmd), args: args === undefined ? {} : args });
        } catch (error) {
          pending.delete(id);
          reject(String(error));
        }
      });
    },
    listen(event, handler) {
      const id = nextId++;
      let handlers = listeners.get(event);
      if (!handlers) {
        handlers = new Map();
        listeners.set(event, handlers);
      }
      handlers.set(id, handler);
      return Promise.resolve(() => handlers.delete(id));
    },
  };
  const hidden = (name, value) => Object.defineProperty(window, name, { value, enumerable: false });
  hidden("__PELMORA_HOST__", Object.freeze(host));
  hidden("__pelmoraAnswer", (id, ok, value) => {
    const call = pending.get(id);
    if (!call) return;
    pending.delete(id);
    if (ok) call.resolve(value);
    else call.reject(value);
  });
  hidden("__pelmoraEvent", (event, payload) => {
    const handlers = listeners.get(event);
    if (!handlers) return;
    for (const handler of Array.from(handlers.values())) {
      try {
        handler(payload);
      } catch (error) {
        console.error(error);
      }
    }
  });
})();)JS";

}  // namespace pelmora::shell
