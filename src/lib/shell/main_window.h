#pragma once
// The one window `main`: a GTK window holding the webview that shows the
// embedded web UI.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "lib/shell/page_bridge.h"
#include "lib/startup/app_context.h"

namespace pelmora::shell {

struct MainWindow {
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
};

struct WindowOptions {
  bool automation = false;  // driven by WebDriver in tests
};

MainWindow create_main_window(WebKitWebContext* context, const startup::AppContext& app, PageBridge& bridge,
                              const WindowOptions& options);

}  // namespace pelmora::shell
