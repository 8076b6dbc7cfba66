#pragma once
// Argon2id, version 0x13, with one lane.
#include <cstddef>
#include <cstdint>

#include "core/result.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::crypto {

// The only salt length the cryptography library accepts.
inline constexpr std::size_t kArgon2SaltBytes = 16;

struct Argon2Cost {
  std::uint64_t passes;
  std::size_t memory_kib;
};

// A 32-byte key from the password and a kArgon2SaltBytes salt. It fails only
// when the memory cannot be had.
Result<SecretKey> argon2id(ByteView password, ByteView salt, Argon2Cost cost);

}  // namespace pelmora::sync::crypto
