/*
 * Seals enrollment records under the stretched key with a fresh nonce in front. The slot's label
 * serves as associated data, so a message opens only under the key and label it was sealed with.
 */
#include "sync/enroll/enroll_message.h"

#include "sync/crypto/aead.h"

namespace pelmora::sync::enroll {

crypto::Bytes seal_msg(const crypto::SecretKey& key, std::string_view associated_data, crypto::ByteView plaintext) {
  return crypto::seal_with_fresh_nonce(key, crypto::as_bytes(associated_data), plaintext);
}

Result<crypto::SecretBytes> open_msg(const crypto::SecretKey& key, std::string_view associated_data,
                                     crypto::ByteView message) {
  // A 24-byte nonce plus a 16-byte tag makes 40 bytes. Anything shorter is refused before
  // decryption, with its own sentence instead of an authentication failure.
  if (message.size() < crypto::kNonceBytes + crypto::kTagBytes) return fail("enrollment message too short");
  auto plaintext = crypto::open_nonce_prefixed(key, crypto::as_bytes(associated_data), message);
  if (!plaintext) return fail("enrollment message failed to authenticate");
  return std::move(*plaintext);
}

}  // namespace pelmora::sync::enroll
