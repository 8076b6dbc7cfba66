#pragma once
// Carries calls from the page to the host and answers and events back.
// Calls arrive on the main thread; answers may come from any thread and are
// delivered on the main thread. An answer meant for an earlier page load is
// dropped, so a reloaded page never receives a stale result.
#include <webkit2/webkit2.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/result.h"

namespace pelmora::shell {

using CallHandler = std::function<void(std::string_view command, Json args, std::function<void(Result<Json>)> respond)>;

class PageBridge {
 public:
  explicit PageBridge(CallHandler handler) : handler_(std::move(handler)) {}

  // Adds the page script and the message handler; call before the first load.
  void attach(WebKitUserContentManager* manager);
  void set_view(WebKitWebView* view);
  void page_committed() { ++load_generation_; }

  // Thread-safe: delivered to the current page on the main thread.
  void emit(std::string_view event, const Json& payload);

 private:
  static void on_message(WebKitUserContentManager* manager, WebKitJavascriptResult* message, gpointer self);
  void handle_message(const std::string& text);
  void deliver(std::string script, unsigned generation);

  CallHandler handler_;
  WebKitWebView* view_ = nullptr;
  std::atomic<unsigned> load_generation_{0};
};

// Only pages served from the app's own scheme may call the host.
inline constexpr const char* kAppOrigin = "pelmora://app/";
bool is_app_page(const char* uri);

}  // namespace pelmora::shell
