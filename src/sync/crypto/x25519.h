#pragma once
// X25519 public keys (RFC 7748).
#include <array>
#include <cstdint>

#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::crypto {

using PublicKey = std::array<std::uint8_t, 32>;

// The standard scalar multiplication of the base point, with the clamping
// that X25519 prescribes.
PublicKey x25519_public_key(const SecretKey& secret);

}  // namespace pelmora::sync::crypto
