#include "sync/crypto/sodium_ready.h"

#include <sodium.h>

#include <cstdio>
#include <cstdlib>

namespace pelmora::sync::crypto {

void ensure_sodium_ready() {
  // A thread-safe one-time initialisation; failing means no secure random
  // source, and nothing in sync may go on without one.
  static const bool ready = sodium_init() >= 0;
  if (!ready) {
    std::fputs("the cryptography library could not start (no secure random source)\n", stderr);
    std::abort();
  }
}

}  // namespace pelmora::sync::crypto
