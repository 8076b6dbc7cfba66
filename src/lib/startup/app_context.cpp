/*
 * Builds the application context from the built-in configuration, the asset provider and the
 * embedded window icon, optionally on a dedicated thread with a larger stack. The thread function
 * catches every exception and stores its message, so a failure comes back through the job instead
 * of terminating the process.
 */
#include "lib/startup/app_context.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "assets/window_icon.h"
#include "config/build_settings.h"

namespace pelmora::startup {
namespace {

constexpr std::size_t kStartupStackBytes = 8 * 1024 * 1024;

// Shared between the caller and the start-up thread. It lives on the caller's stack, which holds
// because the caller joins the thread before returning.
struct StartupJob {
  assets::AssetProvider provider;
  std::shared_ptr<AppContext> context;
  std::string failure;
};

void* run_startup_job(void* raw) {
  auto* job = static_cast<StartupJob*>(raw);
  try {
    job->context = std::make_shared<AppContext>(build_app_context(job->provider));
  } catch (const std::exception& error) {
    job->failure = error.what();
  } catch (...) {
    job->failure = "unknown error";
  }
  return nullptr;
}

}  // namespace

AppContext build_app_context(assets::AssetProvider provider) {
  if (config::kTestHooks) {
    // Lets the start-up tests see how a broken build is reported.
    const char* forced = std::getenv("PELMORA_TEST_FAIL_CONTEXT");
    if (forced != nullptr && std::strcmp(forced, "1") == 0)
      throw std::logic_error("forced by PELMORA_TEST_FAIL_CONTEXT");
  }
  AppContext context;
  context.config = config::build_app_config();
  // The provider is copy-constructed into owned storage, so the context keeps it after the
  // argument is gone.
  context.assets = std::make_unique<assets::AssetProvider>(provider);
  context.package = context.config.package;
  context.default_window_icon =
      WindowIcon{assets::window_icon_rgba().data(), assets::kWindowIconSize, assets::kWindowIconSize};
  return context;
}

Result<std::shared_ptr<AppContext>> build_context_on_startup_thread(assets::AssetProvider provider) {
  StartupJob job{provider, nullptr, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kStartupStackBytes);
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, run_startup_job, &job);
  pthread_attr_destroy(&attributes);
  if (created != 0) {
    std::fprintf(stderr, "unable to create thread with 8MiB stack: %s\n", std::strerror(created));
    std::abort();
  }
  pthread_setname_np(thread, "context-build");
  pthread_join(thread, nullptr);
  // The job sets exactly one of context and failure, so an empty context means failure holds the
  // message.
  if (!job.context) return fail(job.failure);
  return job.context;
}

}  // namespace pelmora::startup
