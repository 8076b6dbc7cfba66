/*
 * One-shot SHA-256 and HMAC-SHA-256 through libsodium, each returning a Digest by value.
 */
#include "sync/crypto/digest.h"

#include <sodium.h>

#include "sync/crypto/sodium_ready.h"

namespace pelmora::sync::crypto {

Digest sha256(ByteView message) {
  ensure_sodium_ready();
  Digest out;
  crypto_hash_sha256(out.data(), message.data(), message.size());
  return out;
}

Digest hmac_sha256(ByteView key, ByteView message) {
  ensure_sodium_ready();
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, key.data(), key.size());
  crypto_auth_hmacsha256_update(&state, message.data(), message.size());
  Digest out;
  crypto_auth_hmacsha256_final(&state, out.data());
  // The HMAC state holds material derived from the key, so it is wiped before returning.
  sodium_memzero(&state, sizeof state);
  return out;
}

}  // namespace pelmora::sync::crypto
