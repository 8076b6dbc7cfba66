/*
 * Creates a device's X25519 key pair by drawing a random secret and deriving its public key, and
 * renders public keys as Base64.
 */
#include "sync/keys/device_keypair.h"

#include "sync/crypto/encoding.h"
#include "sync/crypto/random.h"

namespace pelmora::sync::keys {

DeviceKeyPair generate_device_keypair() {
  DeviceKeyPair pair{crypto::random_key(), {}};
  pair.public_key = crypto::x25519_public_key(pair.secret);
  return pair;
}

std::string public_key_text(const crypto::PublicKey& public_key) { return crypto::base64_encode(public_key); }

}  // namespace pelmora::sync::keys
