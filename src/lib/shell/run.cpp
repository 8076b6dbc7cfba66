#include "lib/shell/run.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "assets/asset_table.h"
#include "core/state_registry.h"
#include "core/task_pool.h"
#include "lib/dispatcher/dispatch_command.h"
#include "lib/shell/app_scheme.h"
#include "lib/shell/main_window.h"
#include "lib/shell/page_bridge.h"
#include "lib/shell/page_probe.h"
#include "lib/shell/window_app.h"
#include "lib/startup/app_context.h"
#include "lib/startup/managed_states.h"

namespace pelmora::shell {
namespace {

constexpr std::size_t kCommandWorkers = 8;

struct Options {
  bool automation = false;
};

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
  }
  return options;
}

bool has_display() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

void explain_missing_display() {
  std::fprintf(stderr,
               "Pelmora needs a graphical display, and none was found (DISPLAY is not set).\n"
               "Start it from a desktop session, or run it headless with:\n"
               "  xvfb-run -a dbus-run-session -- build/pelmora\n");
}

// Everything the running application owns; it lives until the process ends.
struct Application {
  StateRegistry states;
  std::unique_ptr<TaskPool> pool;
  std::unique_ptr<PageBridge> bridge;
  std::unique_ptr<WindowApp> app;
  std::unique_ptr<dispatcher::Dispatcher> dispatcher;
  std::shared_ptr<startup::AppContext> context;
  MainWindow window;
};

void route_call(Application& application, std::string_view command, Json args,
                std::function<void(Result<Json>)> respond) {
  if (application.dispatcher->dispatch(command, std::move(args), respond)) return;
  respond(fail(dispatcher::command_not_found(command)));
}

WebKitWebView* automation_view(WebKitAutomationSession*, gpointer data) {
  return static_cast<Application*>(data)->window.view;
}

void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Pelmora");
  webkit_application_info_set_version(info, 0, 2, 15);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(automation_view), data);
}

}  // namespace

int run(int argc, char** argv) {
  const Options options = parse_options(argc, argv);
  static Application application;

  // The managed state objects, then the dispatcher that injects them.
  startup::manage_default_states(application.states);
  application.pool = std::make_unique<TaskPool>(kCommandWorkers);
  application.bridge =
      std::make_unique<PageBridge>([](std::string_view command, Json args, std::function<void(Result<Json>)> respond) {
        route_call(application, command, std::move(args), std::move(respond));
      });
  application.app = std::make_unique<WindowApp>(*application.bridge);
  application.dispatcher = std::make_unique<dispatcher::Dispatcher>(
      dispatcher::CommandContext{application.app.get(), &application.states}, *application.pool);

  // The context is built on its own thread with a large stack and joined at once.
  auto context = startup::build_context_on_startup_thread(assets::AssetProvider(assets::embedded_assets()));
  if (!context) {
    std::fprintf(stderr, "the generated application context failed during its creation: %s\n", context.error().c_str());
    return 101;
  }
  application.context = *context;

  // Opening the display is where a headless start has to stop.
  if (!has_display() || !gtk_init_check(&argc, &argv)) {
    explain_missing_display();
    return 1;
  }
  if (!options.automation) g_unsetenv("WEBKIT_INSPECTOR_SERVER");

  WebKitWebContext* web_context = webkit_web_context_get_default();
  register_app_scheme(web_context, application.context->assets.get());
  if (options.automation) {
    webkit_web_context_set_automation_allowed(web_context, TRUE);
    g_signal_connect(web_context, "automation-started", G_CALLBACK(automation_started), &application);
  }

  application.window =
      create_main_window(web_context, *application.context, *application.bridge, WindowOptions{options.automation});
  install_page_probe(application.window.view);
  g_signal_connect(application.window.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_main();
  return 0;
}

}  // namespace pelmora::shell
