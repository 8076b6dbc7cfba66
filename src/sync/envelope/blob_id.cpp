/*
 * Computes the plain content digest and the keyed blob name for a relative path, both as 64
 * lowercase hex characters.
 */
#include "sync/envelope/blob_id.h"

#include "sync/crypto/digest.h"
#include "sync/crypto/encoding.h"
#include "sync/crypto/unicode.h"

namespace pelmora::sync::envelope {

std::string content_sha256(crypto::ByteView content) { return crypto::hex_encode(crypto::sha256(content)); }

std::string blob_id(const crypto::SecretKey& path_mac_key, std::string_view relative_path) {
  // The path is normalised to NFC before the MAC, so an accent typed as a combining mark and its
  // precomposed form give one id.
  const std::string normalized = crypto::nfc(relative_path);
  return crypto::hex_encode(crypto::hmac_sha256(path_mac_key.view(), crypto::as_bytes(normalized)));
}

}  // namespace pelmora::sync::envelope
