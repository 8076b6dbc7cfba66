#pragma once
// The recovery code and the recovery escrow: the notebook key sealed under a
// key derived from the code, kept on the service so that a device that has
// lost every other device can get the notebook key back.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::keys {

// Fixed forever: an escrow sealed under one value opens under no other.
inline constexpr std::string_view RECOVERY_KEY_INFO = "pelmora-sync recovery v1";
inline constexpr std::string_view ESCROW_AAD = "pelmora-sync recovery-escrow v1";
static_assert(RECOVERY_KEY_INFO.size() == 24 && ESCROW_AAD.size() == 31);

inline constexpr std::size_t kRecoveryCodeLength = 26;
inline constexpr std::size_t kEscrowBytes = 72;

// 26 random code characters in groups of four.
std::string generate_recovery_code();

// HKDF-SHA-256 without salt of the normalised code, so any way of typing the
// code gives the same key.
crypto::SecretKey recovery_key(std::string_view code);

// The 72-byte escrow blob: a fresh nonce and the sealed notebook key.
crypto::Bytes seal_recovery_escrow(const crypto::SecretKey& notebook_key, std::string_view code);

// The notebook key, or "escrow blob too short", "wrong recovery code" or
// "bad escrow payload".
Result<crypto::SecretKey> open_recovery_escrow(std::string_view code, crypto::ByteView blob);

}  // namespace pelmora::sync::keys
