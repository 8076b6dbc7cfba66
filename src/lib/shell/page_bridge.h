#pragma once
// Carries calls from the page to the host and answers and events back.
// Calls arrive on the main thread; answers may come from any thread and are
// delivered on the main thread. An answer meant for an earlier page load is
// dropped, so a reloaded page never receives a stale result. An event goes
// to the page only while the page listens to it.
#include <webkit2/webkit2.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/result.h"
#include "lib/services/event_service.h"

namespace pelmora::shell {

// `page_uri` is the address of the page that made the call; the gate judges it.
using CallHandler = std::function<void(std::string command, Json args, std::string page_uri,
                                       std::function<void(Result<Json>)> respond)>;

class PageBridge {
 public:
  PageBridge(CallHandler handler, services::EventListeners& listeners)
      : handler_(std::move(handler)), listeners_(listeners) {}

  // Adds the page script and the message handler; call before the first load.
  void attach(WebKitUserContentManager* manager);
  void set_view(WebKitWebView* view);
  void page_committed();

  // Thread-safe: delivered to the current page on the main thread.
  void emit(std::string_view event, const Json& payload);

 private:
  static void on_message(WebKitUserContentManager* manager, WebKitJavascriptResult* message, gpointer self);
  void handle_message(const std::string& text, std::string page_uri);
  void deliver(std::string script, unsigned generation);

  CallHandler handler_;
  services::EventListeners& listeners_;
  WebKitWebView* view_ = nullptr;
  std::atomic<unsigned> load_generation_{0};
};

bool is_app_page(const char* uri);

}  // namespace pelmora::shell
