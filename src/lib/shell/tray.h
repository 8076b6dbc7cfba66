#pragma once
// The set-up step of the running application: the tray icon with its menu,
// then the global shortcut. Run once the window "main" exists.
#include "core/result.h"

namespace pelmora::shell {

// Fails when the tray's menu, image or icon cannot be built; a refused
// shortcut is only reported on standard error.
Status setup_tray_and_shortcut();

}  // namespace pelmora::shell
