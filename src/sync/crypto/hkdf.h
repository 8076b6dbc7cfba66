#pragma once
// HKDF-SHA-256 (RFC 5869), built on HMAC-SHA-256 because the cryptography
// library on these systems has no HKDF of its own.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::crypto {

inline constexpr std::size_t kHkdfMaxOutput = 255 * 32;

// The pseudorandom key; an empty salt stands for 32 zero bytes, as the RFC
// prescribes when no salt is given.
SecretKey hkdf_sha256_extract(ByteView salt, ByteView input_key_material);

// Fills `out` (at most kHkdfMaxOutput bytes) with the expansion of `prk`.
void hkdf_sha256_expand(const SecretKey& prk, ByteView info, std::span<std::uint8_t> out);

// Extract, then expand.
void hkdf_sha256(ByteView salt, ByteView input_key_material, ByteView info, std::span<std::uint8_t> out);

// A 32-byte key from key material without salt, the form every sync key uses.
SecretKey hkdf_sha256_key(ByteView input_key_material, ByteView info);

}  // namespace pelmora::sync::crypto
