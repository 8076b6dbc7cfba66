/*
 * Builds the one top-level window from the first window entry of the configuration and loads the
 * app's index page into a webview. The webview uses the given web context and a content manager
 * the bridge has already attached to. Two handlers tie the view to the rest of the app:
 * decide_policy filters every navigation, and load_changed tells the bridge when a new page
 * commits. On that commit the bridge drops answers meant for the old page. The bridge must be
 * attached before the view exists and must be given the view before the first load.
 */
#include "lib/shell/main_window.h"

#include <cstring>

#include "lib/shell/app_scheme.h"
#include "lib/shell/link_opener.h"

namespace pelmora::shell {
namespace {

// Only the app's own pages load in the window. A link that leaves them goes
// to the system's handler when it is a web, mail or telephone address;
// everything else is refused.
gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  // Returning FALSE leaves response decisions to WebKit's default handling, so only navigation and
  // new-window requests are judged below.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  // A new-window request fails this test even for an app page, so app pages only ever load in the
  // existing view.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_page(uri)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // A navigation that is not user-initiated is ignored without reaching the system handler. Either
  // way the view stays on its current page.
  if (webkit_navigation_action_is_user_gesture(action) && is_openable_link(uri)) open_link(uri);
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer bridge) {
  // Reacting at commit rather than at finish advances the generation as soon as the new page
  // replaces the old one.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<PageBridge*>(bridge)->page_committed();
}

// Rows are width * 4 bytes: four 8-bit channels (RGB plus alpha), tightly packed. For example, a
// 32-pixel-wide icon has 128-byte rows.
GdkPixbuf* window_icon(const startup::WindowIcon& icon) {
  // The pixels are constants of the executable, so the image uses them in place.
  return gdk_pixbuf_new_from_data(icon.rgba, GDK_COLORSPACE_RGB, TRUE, 8, icon.width, icon.height, icon.width * 4,
                                  nullptr, nullptr);
}

}  // namespace

MainWindow create_main_window(WebKitWebContext* context, const startup::AppContext& app, PageBridge& bridge,
                              const WindowOptions& options) {
  // front() requires at least one window entry in the configuration; only the first is used.
  const config::WindowConfig& config = app.config.windows.front();
  MainWindow main;
  main.window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_widget_set_name(GTK_WIDGET(main.window), config.label.c_str());
  gtk_window_set_title(main.window, config.title.c_str());
  gtk_window_set_default_size(main.window, config.width, config.height);
  // Zero-initialised so that only the minimum-size fields carry values; GDK_HINT_MIN_SIZE tells
  // GTK to read just those.
  GdkGeometry limits{};
  limits.min_width = config.min_width;
  limits.min_height = config.min_height;
  gtk_window_set_geometry_hints(main.window, nullptr, &limits, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(main.window, config.resizable);
  GdkPixbuf* icon = window_icon(app.default_window_icon);
  gtk_window_set_icon(main.window, icon);
  // The window keeps its own reference to the icon, so the local one is released at once.
  g_object_unref(icon);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // The bridge adds its page script and message handler before the view exists, as its attach step
  // requires.
  bridge.attach(content);
  main.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                           content, "is-controlled-by-automation", options.automation, nullptr));
  // The view now holds the content manager, so the local reference is dropped.
  g_object_unref(content);
  bridge.set_view(main.view);

  // A null-terminated pattern list that lets pages reach any http or https origin without CORS
  // blocking.
  const char* allowlist[] = {"http://*/*", "https://*/*", nullptr};
  webkit_web_view_set_cors_allowlist(main.view, allowlist);
  WebKitSettings* settings = webkit_web_view_get_settings(main.view);
  // Console messages go to stdout only when PELMORA_CONSOLE is set, whatever its value.
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, g_getenv("PELMORA_CONSOLE") != nullptr);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);

  g_signal_connect(main.view, "decide-policy", G_CALLBACK(decide_policy), nullptr);
  // The handler dereferences &bridge on every load, so the bridge must outlive the view.
  g_signal_connect(main.view, "load-changed", G_CALLBACK(load_changed), &bridge);
  gtk_container_add(GTK_CONTAINER(main.window), GTK_WIDGET(main.view));
  // Both handlers are connected before this load, so the very first navigation is filtered and its
  // commit is seen.
  webkit_web_view_load_uri(main.view, kIndexUri);
  gtk_widget_show_all(GTK_WIDGET(main.window));
  return main;
}

}  // namespace pelmora::shell
