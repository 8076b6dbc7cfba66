#pragma once
// The window service of the page: moving the window by its drag regions,
// the maximise toggle of a double-click there, and the full-screen query.
// Runs on the main thread.
//   start_dragging           {} → null
//   internal_toggle_maximize {} → null
//   is_fullscreen            {} → boolean
#include "lib/services/service.h"

namespace pelmora::shell {

class WindowService final : public services::Service {
 public:
  bool handle(services::ServiceCall call, services::Respond respond) override;
};

}  // namespace pelmora::shell
