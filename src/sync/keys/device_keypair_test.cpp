/*
 * Checks X25519 public key derivation against a fixed test vector in both hex and Base64 form, and
 * checks that freshly generated pairs match their secrets and differ from each other.
 */
#include "sync/keys/device_keypair.h"

#include <gtest/gtest.h>

#include "sync/crypto/encoding.h"

namespace pelmora::sync::keys {
namespace {

TEST(KeysDeviceKeypair, PublicKeysFollowTheX25519Standard) {
  // RFC 7748, section 6.1: Alice's key pair.
  auto secret = crypto::hex_decode("7707424a079a42c75475c4f8a03391df5bd0a774af47a81c34a6d18b90bf13eb");
  ASSERT_TRUE(secret.ok());
  const crypto::PublicKey public_key = crypto::x25519_public_key(crypto::SecretKey(crypto::view_of(*secret)));
  EXPECT_EQ(crypto::hex_encode(public_key), "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
  EXPECT_EQ(public_key_text(public_key), "hSDwCYkwp1R0i33ctD73Wg2/Og0mOBr066SpjqqbTmo=");
}

TEST(KeysDeviceKeypair, FreshPairsAreConsistentAndDistinct) {
  const DeviceKeyPair first = generate_device_keypair();
  const DeviceKeyPair second = generate_device_keypair();
  // The stored public key must be the one derived from the stored secret.
  EXPECT_EQ(first.public_key, crypto::x25519_public_key(first.secret));
  EXPECT_NE(first.public_key, second.public_key);
  EXPECT_EQ(public_key_text(first.public_key).size(), 44u);
}

}  // namespace
}  // namespace pelmora::sync::keys
