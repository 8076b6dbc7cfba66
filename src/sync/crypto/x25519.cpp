/*
 * Derives an X25519 public key from a secret key by the sodium library's base-point
 * multiplication, after a compile-time check that the library's sizes match the 32-byte types.
 */
#include "sync/crypto/x25519.h"

#include <sodium.h>

#include "sync/crypto/sodium_ready.h"

namespace pelmora::sync::crypto {

static_assert(crypto_scalarmult_curve25519_BYTES == 32 && crypto_scalarmult_curve25519_SCALARBYTES == kKeyBytes);

PublicKey x25519_public_key(const SecretKey& secret) {
  ensure_sodium_ready();
  PublicKey out{};
  crypto_scalarmult_curve25519_base(out.data(), secret.data());
  return out;
}

}  // namespace pelmora::sync::crypto
