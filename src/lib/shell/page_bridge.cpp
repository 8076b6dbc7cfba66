/*
 * Routes JSON calls from the page's injected script to the host handler, and sends answers and
 * events back as scripts evaluated in the view. Each page commit increments a load generation, and
 * every outgoing script is stamped with the generation current when it was made. Delivery runs on
 * the default main context and evaluates the script only if that stamp still matches, so results
 * meant for a previous page are dropped. A commit also clears the event listeners, so a new page
 * has to subscribe again before emit sends it anything.
 */
#include "lib/shell/page_bridge.h"

#include "lib/gate/call_gate.h"
#include "lib/shell/bridge_script.h"

namespace pelmora::shell {
namespace {

// Owned by the queued callback, which deletes it. current points at the bridge's counter, so the
// check reads the generation at run time rather than at queue time.
struct Delivery {
  WebKitWebView* view;
  std::string script;
  unsigned generation;
  const std::atomic<unsigned>* current;
};

gboolean run_delivery(gpointer raw) {
  auto* delivery = static_cast<Delivery*>(raw);
  // Example: an answer stamped 3 whose page has since reloaded, moving the counter to 4, is
  // discarded here.
  if (delivery->generation == delivery->current->load()) {
    // No callback is passed, so the script's result and any error it raises are ignored.
    webkit_web_view_evaluate_javascript(delivery->view, delivery->script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
  }
  delete delivery;
  return G_SOURCE_REMOVE;
}

}  // namespace

// Null never counts as an app page; any other URI is judged by the gate.
bool is_app_page(const char* uri) { return uri != nullptr && gate::is_app_page_url(uri); }

void PageBridge::attach(WebKitUserContentManager* manager) {
  WebKitUserScript* script = webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
  // The signal must be connected before the handler is registered.
  g_signal_connect(manager, "script-message-received::pelmora", G_CALLBACK(on_message), this);
  // Registers the name "pelmora", which matches the signal detail connected above.
  webkit_user_content_manager_register_script_message_handler(manager, "pelmora");
}

void PageBridge::set_view(WebKitWebView* view) { view_ = view; }

void PageBridge::page_committed() {
  // After this increment, anything still queued for the old page fails the generation check.
  ++load_generation_;
  listeners_.clear();
}

void PageBridge::on_message(WebKitUserContentManager*, WebKitJavascriptResult* message, gpointer self) {
  auto* bridge = static_cast<PageBridge*>(self);
  // Without a view there is no page address to judge, so the message is dropped.
  if (bridge->view_ == nullptr) return;
  // Messages carry no sender origin, so the page that is showing counts.
  const char* uri = webkit_web_view_get_uri(bridge->view_);
  JSCValue* value = webkit_javascript_result_get_js_value(message);
  if (!jsc_value_is_string(value)) return;
  char* text = jsc_value_to_string(value);
  bridge->handle_message(text, uri == nullptr ? std::string() : std::string(uri));
  g_free(text);
}

void PageBridge::handle_message(const std::string& text, std::string page_uri) {
  // Parsed without exceptions. Text that is not an object with an unsigned "id" and a string "cmd"
  // is dropped silently, and the page never gets an answer for it.
  Json message = Json::parse(text, nullptr, false);
  if (!message.is_object() || !message.contains("id") || !message["id"].is_number_unsigned() ||
      !message.contains("cmd") || !message["cmd"].is_string()) {
    return;
  }
  const auto id = message["id"].get<std::uint64_t>();
  std::string command = message["cmd"].get<std::string>();
  // A missing "args" becomes an empty object, so handlers always receive an object when none was
  // given.
  Json args = message.contains("args") ? std::move(message["args"]) : Json::object();
  // Captured at call time, so the answer reaches only the page load that asked.
  const unsigned generation = load_generation_.load();
  handler_(std::move(command), std::move(args), std::move(page_uri), [this, id, generation](Result<Json> result) {
    // An error is sent as a JSON string, and the second argument tells the page which kind it got.
    // For example, id 7 succeeding with {"a":1} gives window.__pelmoraAnswer(7,true,{"a":1}).
    const std::string payload = result ? to_json_text(*result) : to_json_text(Json(result.error()));
    deliver("window.__pelmoraAnswer(" + std::to_string(id) + "," + (result ? "true" : "false") + "," + payload + ")",
            generation);
  });
}

void PageBridge::emit(std::string_view event, const Json& payload) {
  // Events that the current page does not listen to are never queued.
  if (!listeners_.has(event)) return;
  deliver("window.__pelmoraEvent(" + to_json_text(Json(event)) + "," + to_json_text(payload) + ")",
          load_generation_.load());
}

void PageBridge::deliver(std::string script, unsigned generation) {
  if (view_ == nullptr) return;
  // g_main_context_invoke runs the delivery at once when the calling thread can own the default
  // context; otherwise it queues it there. Either way, the WebKit call happens on the main loop's
  // thread.
  g_main_context_invoke(nullptr, run_delivery, new Delivery{view_, std::move(script), generation, &load_generation_});
}

}  // namespace pelmora::shell
