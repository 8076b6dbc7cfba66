#pragma once
// The dictation subsystem's managed state object: the running session, if
// any, and a generation counter that makes late callbacks of an ended
// session harmless. Creating it starts no audio and no recognizer.
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/poisonable_mutex.h"

namespace pelmora::audio {

class DictationSession {
 public:
  virtual ~DictationSession() = default;
};

struct DictationState {
  PoisonableMutex lock;
  std::unique_ptr<DictationSession> session;  // guarded by lock
  std::atomic<std::uint64_t> generation{0};
};

}  // namespace pelmora::audio
