#pragma once
// The key both devices stretch from the device code's secret and the salt
// that the host stored with the enrollment: Argon2id, version 0x13, 64 MiB,
// 3 passes, one lane, 32 bytes. The cost is fixed; both sides must use the
// same one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/argon2id.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::enroll {

// Salts this system makes are this long.
inline constexpr std::size_t kSaltBytes = crypto::kArgon2SaltBytes;
inline constexpr std::size_t kMinimumSaltBytes = 8;
inline constexpr crypto::Argon2Cost kStretchCost{3, 65536};

// A fresh salt from the secure random source, made by the hosting device.
std::array<std::uint8_t, kSaltBytes> generate_salt();

// Fails with "salt is too short" under 8 bytes. Argon2id allows longer salts
// than 16 bytes and shorter ones down to 8, but the cryptography library here
// takes 16 only, so any other length fails with a sentence saying so instead
// of giving a key the other device would not compute.
Result<crypto::SecretKey> stretch(std::string_view secret, crypto::ByteView salt);

}  // namespace pelmora::sync::enroll
