/*
 * Implements the test probe for builds with test hooks. When PELMORA_TEST_PROBE is set, the first
 * finished page load evaluates that expression as the body of an async function and prints its
 * string form or the error. The load handler disconnects itself, so later loads are never probed.
 */
#include "lib/shell/page_probe.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "config/build_settings.h"

namespace pelmora::shell {
namespace {

void probe_answered(GObject* view, GAsyncResult* result, gpointer) {
  GError* error = nullptr;
  // A null result means the script threw or its promise rejected; error is set in that case.
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
  if (value == nullptr) {
    std::printf("probe-error: %s\n", error->message);
    g_error_free(error);
  } else {
    char* text = jsc_value_to_string(value);
    std::printf("probe: %s\n", text);
    g_free(text);
    g_object_unref(value);
  }
  std::fflush(stdout);
  // Output is flushed first, so the reading process sees it before the loop quits.
  if (g_getenv("PELMORA_TEST_PROBE_EXIT") != nullptr) gtk_main_quit();
}

void load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(load_changed), nullptr);
  // The await and String() wrapping resolve promises and turn any value into text. For example,
  // "1+1" becomes return String(await (1+1)); and prints "probe: 2".
  const std::string body = std::string("return String(await (") + g_getenv("PELMORA_TEST_PROBE") + "));";
  webkit_web_view_call_async_javascript_function(view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                 probe_answered, nullptr);
}

}  // namespace

void install_page_probe(WebKitWebView* view) {
  // Without test hooks, or with the variable unset, no handler is connected.
  if (!config::kTestHooks || g_getenv("PELMORA_TEST_PROBE") == nullptr) return;
  g_signal_connect(view, "load-changed", G_CALLBACK(load_changed), nullptr);
}

}  // namespace pelmora::shell
