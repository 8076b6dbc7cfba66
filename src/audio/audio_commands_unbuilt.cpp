// Dictation and speech answer that they are not part of this build until the
// audio subsystem lands.
#include "audio/audio_commands.h"
#include "lib/dispatcher/not_built.h"

namespace pelmora::audio {

using dispatcher::not_built;

Result<Json> speak_text(SpeechState&, const std::string&, const std::optional<std::string>&) {
  return not_built("speak_text");
}
Result<Json> stop_speaking(SpeechState&) { return not_built("stop_speaking"); }
Result<Json> is_speaking(SpeechState&) { return not_built("is_speaking"); }
Result<Json> list_voices() { return not_built("list_voices"); }
Result<Json> audio_status() { return not_built("audio_status"); }
Result<Json> mic_check() { return not_built("mic_check"); }
Result<Json> start_dictation(AppHandle&, DictationState&) { return not_built("start_dictation"); }
Result<Json> stop_dictation(AppHandle&, DictationState&) { return not_built("stop_dictation"); }

}  // namespace pelmora::audio
