/*
 * request_exit stores the status in an atomic and hands gtk_main_quit to the default main context,
 * which runs it on the main loop's thread. requested_exit_status reads the stored status back, and
 * it is 0 when nothing was requested.
 */
#include "lib/shell/app_exit.h"

#include <gtk/gtk.h>

#include <atomic>

namespace pelmora::shell {
namespace {

std::atomic<int> exit_status{0};

gboolean quit_loop(gpointer) {
  gtk_main_quit();
  // Removing the source makes the quit run once per request.
  return G_SOURCE_REMOVE;
}

}  // namespace

void request_exit(int status) {
  exit_status = status;
  g_main_context_invoke(nullptr, quit_loop, nullptr);
}

int requested_exit_status() { return exit_status; }

}  // namespace pelmora::shell
