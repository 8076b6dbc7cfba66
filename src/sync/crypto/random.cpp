/*
 * Draws bytes from the sodium library's randombytes after the library has started; the single-byte
 * and key helpers fill their own storage through random_fill.
 */
#include "sync/crypto/random.h"

#include <sodium.h>

#include "sync/crypto/sodium_ready.h"

namespace pelmora::sync::crypto {

void random_fill(std::span<std::uint8_t> out) {
  ensure_sodium_ready();
  randombytes_buf(out.data(), out.size());
}

std::uint8_t random_byte() {
  std::uint8_t byte = 0;
  random_fill({&byte, 1});
  return byte;
}

SecretKey random_key() {
  SecretKey key;
  random_fill({key.data(), key.size()});
  return key;
}

}  // namespace pelmora::sync::crypto
