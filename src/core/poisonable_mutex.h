#pragma once
// A mutex that remembers when a holder left by an exception, so that later
// users learn the guarded state may be half-changed instead of trusting it.
#include <exception>
#include <mutex>

namespace pelmora {

inline constexpr const char* kPoisonedLockMessage = "poisoned lock: another task failed inside";

class PoisonableMutex {
 public:
  class Guard {
   public:
    explicit Guard(PoisonableMutex& owner)
        : owner_(&owner), lock_(owner.mutex_), exceptions_(std::uncaught_exceptions()) {}
    ~Guard() {
      if (std::uncaught_exceptions() > exceptions_) owner_->poisoned_ = true;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    bool poisoned() const { return owner_->poisoned_; }

   private:
    PoisonableMutex* owner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_;
  };

  // The guard reports poisoned() when an earlier holder left by an
  // exception; the caller then fails with kPoisonedLockMessage.
  Guard lock() { return Guard(*this); }

 private:
  std::mutex mutex_;
  bool poisoned_ = false;  // read and written only while mutex_ is held
};

}  // namespace pelmora
