/*
 * Zeroes memory with sodium_memzero, skipping zero sizes, copies a key from a view that must hold
 * exactly 32 bytes (asserted in debug builds), and compares two keys with sodium_memcmp in
 * constant time.
 */
#include "sync/crypto/secure_memory.h"

#include <sodium.h>

#include <cassert>
#include <cstring>

namespace pelmora::sync::crypto {

void secure_zero(void* data, std::size_t size) noexcept {
  if (size > 0) sodium_memzero(data, size);
}

void wipe(std::string& text) noexcept {
  secure_zero(text.data(), text.size());
  text.clear();
}

SecretKey::SecretKey(ByteView bytes) {
  assert(bytes.size() == kKeyBytes);
  std::memcpy(bytes_.data(), bytes.data(), kKeyBytes);
}

bool operator==(const SecretKey& a, const SecretKey& b) {
  return sodium_memcmp(a.bytes_.data(), b.bytes_.data(), kKeyBytes) == 0;
}

}  // namespace pelmora::sync::crypto
