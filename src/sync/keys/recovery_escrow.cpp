/*
 * Derives the recovery key from a typed recovery code and uses it to seal and open the escrow blob
 * that carries the notebook key. Sealing and opening both go through recovery_key, so any
 * spellings of the code that normalise to the same text agree.
 */
#include "sync/keys/recovery_escrow.h"

#include "sync/crypto/aead.h"
#include "sync/crypto/hkdf.h"
#include "sync/keys/codes.h"

namespace pelmora::sync::keys {

std::string generate_recovery_code() { return group_by_four(random_code(kRecoveryCodeLength)); }

crypto::SecretKey recovery_key(std::string_view code) {
  std::string normalized = normalize_code(code);
  crypto::SecretKey key = crypto::hkdf_sha256_key(crypto::as_bytes(normalized), crypto::as_bytes(RECOVERY_KEY_INFO));
  // The normalised code is key material, so it is wiped before the string's storage is released.
  crypto::wipe(normalized);
  return key;
}

crypto::Bytes seal_recovery_escrow(const crypto::SecretKey& notebook_key, std::string_view code) {
  const crypto::SecretKey key = recovery_key(code);
  return crypto::seal_with_fresh_nonce(key, crypto::as_bytes(ESCROW_AAD), notebook_key.view());
}

Result<crypto::SecretKey> open_recovery_escrow(std::string_view code, crypto::ByteView blob) {
  // This check runs before the key is derived, so a blob too short to hold a nonce and a tag gets
  // its own message.
  if (blob.size() < crypto::kNonceBytes + crypto::kTagBytes) return fail("escrow blob too short");
  const crypto::SecretKey key = recovery_key(code);
  auto plaintext = crypto::open_nonce_prefixed(key, crypto::as_bytes(ESCROW_AAD), blob);
  // A wrong code and a damaged blob both fail authentication, so both report this sentence.
  if (!plaintext) return fail("wrong recovery code");
  if (plaintext->size() != crypto::kKeyBytes) return fail("bad escrow payload");
  return crypto::SecretKey(crypto::view_of(*plaintext));
}

}  // namespace pelmora::sync::keys
