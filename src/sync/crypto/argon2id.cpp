/*
 * Derives a secret key from a password with libsodium's Argon2id, version 0x13.
 */
#include "sync/crypto/argon2id.h"

#include <sodium.h>

#include <cassert>

#include "sync/crypto/sodium_ready.h"

namespace pelmora::sync::crypto {

static_assert(kArgon2SaltBytes == crypto_pwhash_SALTBYTES);

Result<SecretKey> argon2id(ByteView password, ByteView salt, Argon2Cost cost) {
  assert(salt.size() == kArgon2SaltBytes);
  ensure_sodium_ready();
  SecretKey key;
  const int status =
      crypto_pwhash(key.data(), key.size(), reinterpret_cast<const char*>(password.data()), password.size(),
                    salt.data(), cost.passes, cost.memory_kib * 1024, crypto_pwhash_ALG_ARGON2ID13);
  if (status != 0) return fail("key stretching failed: not enough memory");
  return key;
}

}  // namespace pelmora::sync::crypto
