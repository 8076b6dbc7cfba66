/*
 * Registers freshly made dictation, speech and sync state objects, in that order, with the given
 * state registry.
 */
#include "lib/startup/managed_states.h"

#include "audio/dictation_state.h"
#include "audio/speech_state.h"
#include "sync/mod/sync_runtime.h"

namespace pelmora::startup {

void manage_default_states(StateRegistry& states) {
  states.manage(std::make_shared<audio::DictationState>());
  states.manage(std::make_shared<audio::SpeechState>());
  states.manage(std::make_shared<sync::SyncRuntime>());
}

}  // namespace pelmora::startup
