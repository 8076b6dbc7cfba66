/*
 * Binds Ctrl+Shift+Space through keybinder and forwards each press to handle_global_shortcut. When
 * keybinder reports no support or the bind fails, the reason goes to standard error and no
 * shortcut is active.
 */
#include "lib/shell/global_shortcut.h"

#include <keybinder.h>

#include <cstdio>
#include <string>

#include "lib/shell/window_handlers.h"

namespace pelmora::shell {
namespace {

// The accelerator in the key grabber's notation: CmdOrCtrl is Ctrl here.
constexpr const char* kKeystring = "<Ctrl><Shift>space";

// The pressed keystring is ignored, since this is the only binding.
void shortcut_pressed(const char*, void*) { handle_global_shortcut(); }

void report_unavailable(const std::string& reason) {
  std::fprintf(stderr, "global shortcut unavailable: %s\n", reason.c_str());
}

}  // namespace

void register_global_shortcut() {
  // keybinder_init has to run before the support check and the bind.
  keybinder_init();
  if (!keybinder_supported()) {
    report_unavailable("global shortcuts need an X11 display");
    return;
  }
  if (!keybinder_bind(kKeystring, shortcut_pressed, nullptr)) {
    // The message names the shortcut by its cross-platform name rather than the grabber's
    // notation.
    report_unavailable(std::string(kShortcutAccelerator) + " is already taken by another application");
  }
}

}  // namespace pelmora::shell
