#pragma once
// Which platform-bound features this build can honour on this machine.
#include <string>

#include "core/json.h"

namespace pelmora::platform {

struct Capabilities {
  bool apple_sources = false;
  bool dictation = true;
  bool speech = true;
  bool sync = true;
  std::string os = "other";
};

// The calendar and reminder sources need an "osascript" runner on the PATH;
// this system has none of its own, so they are on only where one is installed.
Capabilities current_capabilities();
Json to_json(const Capabilities& capabilities);

}  // namespace pelmora::platform
