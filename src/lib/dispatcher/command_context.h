#pragma once
// What the dispatcher hands a command besides its JSON arguments: the
// application handle and the managed state objects. The page never sends
// these; they are injected.
#include "core/app_handle.h"
#include "core/state_registry.h"

namespace pelmora::dispatcher {

struct CommandContext {
  AppHandle* app = nullptr;
  const StateRegistry* states = nullptr;
};

}  // namespace pelmora::dispatcher
