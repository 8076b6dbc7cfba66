/*
 * Declares SHA-256 and HMAC-SHA-256 over byte views, each answering a 32-byte digest.
 */
#pragma once
// SHA-256 and HMAC-SHA-256.
#include <array>
#include <cstdint>

#include "sync/crypto/bytes.h"

namespace pelmora::sync::crypto {

using Digest = std::array<std::uint8_t, 32>;

Digest sha256(ByteView message);
Digest hmac_sha256(ByteView key, ByteView message);

}  // namespace pelmora::sync::crypto
