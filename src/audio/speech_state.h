#pragma once
// The speech subsystem's managed state object: the synthesizer, made on
// first use.
#include <memory>

#include "core/poisonable_mutex.h"

namespace pelmora::audio {

class SpeechSynthesizer {
 public:
  virtual ~SpeechSynthesizer() = default;
};

struct SpeechState {
  PoisonableMutex lock;
  std::unique_ptr<SpeechSynthesizer> synthesizer;  // guarded by lock
};

}  // namespace pelmora::audio
