#include "lib/shell/run.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "config/app_identity.h"
#include "config/permission_table.h"
#include "core/state_registry.h"
#include "core/task_pool.h"
#include "core/user_dirs.h"
#include "lib/dispatcher/dispatch_command.h"
#include "lib/gate/call_gate.h"
#include "lib/instance/private_runtime_dir.h"
#include "lib/instance/single_instance.h"
#include "lib/services/app_service.h"
#include "lib/services/event_service.h"
#include "lib/services/fs_service.h"
#include "lib/services/opener_service.h"
#include "lib/services/path_service.h"
#include "lib/services/resource_table.h"
#include "lib/shell/app_exit.h"
#include "lib/shell/app_scheme.h"
#include "lib/shell/dialog_service.h"
#include "lib/shell/drop_events.h"
#include "lib/shell/link_opener.h"
#include "lib/shell/main_window.h"
#include "lib/shell/page_bridge.h"
#include "lib/shell/page_probe.h"
#include "lib/shell/process_service.h"
#include "lib/shell/tray.h"
#include "lib/shell/window_app.h"
#include "lib/shell/window_handlers.h"
#include "lib/shell/window_service.h"
#include "lib/startup/app_context.h"
#include "lib/startup/managed_states.h"
#include "lib/updater/install_executable.h"
#include "lib/updater/updater_service.h"

namespace pelmora::shell {
namespace {

constexpr std::size_t kCommandWorkers = 8;
constexpr int kFatalStatus = 101;

struct Options {
  bool automation = false;
  std::vector<std::string> arguments;  // everything after the program's name, for a relaunch
};

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    options.arguments.emplace_back(argv[i]);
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

std::string working_dir() {
  char folder[4096] = {};
  return ::getcwd(folder, sizeof(folder)) != nullptr ? std::string(folder) : std::string();
}

services::PathVariables path_variables() {
  services::PathVariables variables;
  // The reach test compares canonical paths, so the folders are canonical too.
  auto canonical = [](Result<std::filesystem::path> folder) {
    if (!folder) return std::filesystem::path();
    std::error_code error;
    auto resolved = std::filesystem::weakly_canonical(*folder, error);
    return error ? *folder : resolved;
  };
  variables.home = canonical(user_dirs::home());
  variables.app_data = canonical(user_dirs::app_data());
  return variables;
}

// Everything the running application owns; it lives until the process ends.
struct Application {
  std::unique_ptr<instance::SingleInstance> instance;
  StateRegistry states;
  services::EventListeners listeners;
  std::unique_ptr<PageBridge> bridge;
  std::unique_ptr<WindowApp> app;
  std::unique_ptr<dispatcher::Dispatcher> dispatcher;

  services::RunAllowances allowances;
  services::ResourceTable resources;
  services::ServiceRegistry services;
  std::vector<std::unique_ptr<services::Service>> owned_services;

  std::shared_ptr<startup::AppContext> context;
  config::PermissionTable permissions;
  std::unique_ptr<gate::CallGate> gate;
  MainWindow window;
  // Declared last, so it is the first to go: its workers finish their jobs
  // while the services and the bridge they answer through still exist.
  std::unique_ptr<TaskPool> pool;

  template <class T, class... Args>
  void add_service(const char* name, Args&&... args) {
    owned_services.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    services.add(name, *owned_services.back());
  }
};

void route_call(Application& application, std::string command, Json args, std::string page_uri,
                std::function<void(Result<Json>)> respond) {
  // Until the gate exists no page has loaded, so no call can arrive earlier.
  application.gate->check_call(gate::PageCall{std::move(command), std::move(args), "main", "main", std::move(page_uri)},
                               std::move(respond));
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

gboolean terminate_requested(gpointer) {
  request_exit(0);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int run(int argc, char** argv) {
  const Options options = parse_options(argc, argv);
  static Application application;

  // The single-instance service comes first; it claims its socket only once
  // the application is built, before any display is opened.
  auto instance_folder = instance::private_runtime_dir(config::kBundleIdentifier);
  if (instance_folder) {
    application.instance = std::make_unique<instance::SingleInstance>(*instance_folder);
  } else {
    std::fprintf(stderr, "single instance unavailable: %s\n", instance_folder.error().c_str());
  }

  // The managed state objects, then the dispatcher that injects them.
  startup::manage_default_states(application.states);
  application.pool = std::make_unique<TaskPool>(kCommandWorkers);
  application.bridge = std::make_unique<PageBridge>(
      [](std::string command, Json args, std::string page_uri, std::function<void(Result<Json>)> respond) {
        route_call(application, std::move(command), std::move(args), std::move(page_uri), std::move(respond));
      },
      application.listeners);
  application.app = std::make_unique<WindowApp>(*application.bridge);
  application.dispatcher = std::make_unique<dispatcher::Dispatcher>(
      dispatcher::CommandContext{application.app.get(), &application.states}, *application.pool);

  // The services, in the order of their registration; the global shortcut
  // and the set-up step follow once the window exists.
  const services::PathVariables variables = path_variables();
  application.add_service<services::OpenerService>("opener", variables, launch_default_handler);
  application.add_service<services::FsService>("fs", variables, application.allowances, *application.pool);
  application.add_service<DialogService>("dialog", application.allowances);

  // The context is built on its own thread with a large stack and joined at once.
  auto context = startup::build_context_on_startup_thread(assets::AssetProvider(assets::embedded_assets()));
  if (!context) {
    std::fprintf(stderr, "the generated application context failed during its creation: %s\n", context.error().c_str());
    return kFatalStatus;
  }
  application.context = *context;
  application.permissions = config::build_permission_table();

  // The updater reads its section of the configuration table.
  application.add_service<updater::UpdaterService>("updater", updater::updater_settings(application.context->config),
                                                   application.resources, *application.pool);
  // Read now: after an install the same path names the new executable.
  auto executable = updater::current_executable();
  application.add_service<ProcessService>("process", application.instance.get(),
                                          executable ? *executable : std::filesystem::path(), options.arguments);
  application.add_service<services::PathService>("path");
  application.add_service<services::EventService>("event", application.listeners);
  application.add_service<WindowService>("window");
  application.add_service<services::AppService>("app", application.context->config.version);
  application.add_service<services::ResourcesService>("resources", application.resources);
  application.gate =
      std::make_unique<gate::CallGate>(application.permissions, *application.dispatcher, application.services);

  // A second launch hands over to the running instance and ends here.
  if (application.instance) {
    auto claim = application.instance->claim(options.arguments, working_dir(), handle_second_instance);
    if (claim && *claim == instance::Claim::HandedOver) return 0;
    if (!claim) std::fprintf(stderr, "single instance unavailable: %s\n", claim.error().c_str());
  }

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
  manage_main_window(application.window.window, *application.app);
  watch_drops(application.window.view, *application.app, application.allowances);
  install_page_probe(application.window.view);
  if (options.automation) {
    // A driver that ends its session closes the view; the process ends with it.
    g_signal_connect(application.window.view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer) { request_exit(0); }),
                     nullptr);
  }
  g_signal_connect(application.window.window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer) { request_exit(0); }),
                   nullptr);
  g_unix_signal_add(SIGTERM, terminate_requested, nullptr);

  const Status setup = setup_tray_and_shortcut();
  if (!setup) {
    std::fprintf(stderr, "the set-up of the application failed: %s\n", setup.error().c_str());
    return kFatalStatus;
  }
  gtk_main();
  if (application.instance) application.instance->release();
  return requested_exit_status();
}

}  // namespace pelmora::shell
