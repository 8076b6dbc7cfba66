/*
 * Derives the content key and the path MAC key from the notebook key with one unsalted HKDF
 * extract and two expands, each writing straight into its key.
 */
#include "sync/envelope/sync_keys.h"

#include "sync/crypto/hkdf.h"

namespace pelmora::sync::envelope {

SyncKeys derive_sync_keys(const crypto::SecretKey& notebook_key) {
  const crypto::SecretKey prk = crypto::hkdf_sha256_extract({}, notebook_key.view());
  SyncKeys keys;
  crypto::hkdf_sha256_expand(prk, crypto::as_bytes(CONTENT_KEY_INFO), {keys.content_key.data(), crypto::kKeyBytes});
  crypto::hkdf_sha256_expand(prk, crypto::as_bytes(PATH_MAC_KEY_INFO), {keys.path_mac_key.data(), crypto::kKeyBytes});
  return keys;
}

}  // namespace pelmora::sync::envelope
