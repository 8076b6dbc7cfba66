/*
 * Makes salts and stretches the device code's secret into the shared key with Argon2id at the one
 * fixed cost. The salt's length is checked before the costly derivation runs.
 */
#include "sync/enroll/stretch.h"

#include <string>

#include "sync/crypto/random.h"

namespace pelmora::sync::enroll {

std::array<std::uint8_t, kSaltBytes> generate_salt() { return crypto::random_array<kSaltBytes>(); }

Result<crypto::SecretKey> stretch(std::string_view secret, crypto::ByteView salt) {
  if (salt.size() < kMinimumSaltBytes) return fail("salt is too short");
  // Lengths 8 to 15 and anything over 16 get a sentence naming the actual length. For example, 17
  // gives "...salt is 17 bytes long...".
  if (salt.size() != kSaltBytes) {
    return fail("the enrollment's salt is " + std::to_string(salt.size()) +
                " bytes long, but this device can only use salts of 16 bytes");
  }
  return crypto::argon2id(crypto::as_bytes(secret), salt, kStretchCost);
}

}  // namespace pelmora::sync::enroll
