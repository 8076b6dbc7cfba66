#pragma once
// The two keys every device derives from the notebook key: one encrypts and
// authenticates envelopes, the other names blobs.
#include <string_view>

#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::envelope {

// Fixed forever: blobs sealed or named under one value are unreadable and
// unfindable under another.
inline constexpr std::string_view CONTENT_KEY_INFO = "pelmora-sync content v1";
inline constexpr std::string_view PATH_MAC_KEY_INFO = "pelmora-sync path-mac v1";
static_assert(CONTENT_KEY_INFO.size() == 23 && PATH_MAC_KEY_INFO.size() == 24);

struct SyncKeys {
  crypto::SecretKey content_key;
  crypto::SecretKey path_mac_key;
};

// HKDF-SHA-256 without salt of the notebook key, expanded once per info.
SyncKeys derive_sync_keys(const crypto::SecretKey& notebook_key);

}  // namespace pelmora::sync::envelope
