/*
 * Declares the speech and dictation commands that the command table calls: speech ones take the
 * shared SpeechState, dictation ones take the DictationState and the application handle, and each
 * answers with a Result holding JSON.
 */
#pragma once
// The dictation and speech subsystem's native commands.
#include <optional>
#include <string>

#include "audio/dictation_state.h"
#include "audio/speech_state.h"
#include "core/app_handle.h"
#include "core/json.h"
#include "core/result.h"

namespace pelmora::audio {

Result<Json> speak_text(SpeechState& state, const std::string& text, const std::optional<std::string>& voice_id);
Result<Json> stop_speaking(SpeechState& state);
Result<Json> is_speaking(SpeechState& state);
Result<Json> list_voices();
Result<Json> audio_status();
Result<Json> mic_check();
Result<Json> start_dictation(AppHandle& app, DictationState& state);
Result<Json> stop_dictation(AppHandle& app, DictationState& state);

}  // namespace pelmora::audio
