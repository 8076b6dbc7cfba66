#pragma once
// The page side of the bridge, injected at document start into the app's own
// top frame. It gives the page `invoke` and `listen` and nothing else; the
// host answers by calling the two hidden functions it defines. It also does
// the shell's own page work:
// - `listen` subscribes through the event service, so the host sends only
//   the events the page listens to;
// - a click that no page handler took, made with the primary button and
//   neither Meta nor Alt, on a web, mail or telephone link that opens in a
//   new tab (or is clicked with Ctrl or Shift), goes to the opener instead;
// - `alert` shows the host's message box without waiting; `confirm` asks a
//   command that has no grant, so its promise is refused and no dialog shows;
// - a press on an element carrying the attribute "data-pelmora-drag-region"
//   moves the window, and a double press there maximises or restores it.
namespace pelmora::shell {

inline constexpr const char* kBridgeScript = R"JS((() => {
  if (window.__PELMORA_HOST__) return;
  const pending = new Map();
  const listeners = new Map();
  let nextId = 1;
  const post = (message) => window.webkit.messageHandlers.pelmora.postMessage(JSON.stringify(message));
  const invoke = (cmd, args) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      try {
        post({ id, cmd: String(cmd), args: args === undefined ? {} : args });
      } catch (error) {
        pending.delete(id);
        reject(String(error));
      }
    });
  const listen = async (event, handler) => {
    const eventId = await invoke("service:event|listen", { event });
    let handlers = listeners.get(event);
    if (!handlers) {
      handlers = new Map();
      listeners.set(event, handlers);
    }
    handlers.set(eventId, handler);
    return () => {
      if (!handlers.delete(eventId)) return;
      invoke("service:event|unlisten", { event, eventId }).catch(() => {});
    };
  };
  const host = { invoke, listen };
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

  const openerSchemes = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.target instanceof Element ? event.target.closest("a") : null;
    if (!anchor || !anchor.href) return;
    if (anchor.target !== "_blank" && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(anchor.href);
    } catch {
      return;
    }
    if (!openerSchemes.includes(url.protocol)) return;
    event.preventDefault();
    invoke("service:opener|open_url", { url: url.href }).catch((error) => console.error(error));
  });

  window.alert = (message) => {
    invoke("service:dialog|message", { message: String(message === undefined ? "" : message) }).catch((error) =>
      console.error(error),
    );
  };
  window.confirm = (message) =>
    invoke("service:dialog|confirm", { message: String(message === undefined ? "" : message) });

  document.addEventListener("mousedown", (event) => {
    if (event.button !== 0 || !(event.target instanceof Element)) return;
    if (!event.target.hasAttribute("data-pelmora-drag-region")) return;
    event.preventDefault();
    const command = event.detail === 2 ? "internal_toggle_maximize" : "start_dragging";
    invoke("service:window|" + command, {}).catch((error) => console.error(error));
  });
})();)JS";

}  // namespace pelmora::shell
