#pragma once
#include "core/state_registry.h"

namespace pelmora::startup {

// Registers the three managed state objects in their fixed order: dictation,
// speech, then the sync runtime. Each starts empty.
void manage_default_states(StateRegistry& states);

}  // namespace pelmora::startup
