#pragma once
// XChaCha20-Poly1305 (the IETF construction with a 24-byte nonce), the one
// cipher of sync, and the "nonce followed by ciphertext" form that the
// recovery escrow and the enrollment messages share.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::crypto {

inline constexpr std::size_t kNonceBytes = 24;
inline constexpr std::size_t kTagBytes = 16;
using Nonce = std::array<std::uint8_t, kNonceBytes>;

Nonce random_nonce();

// Writes plaintext.size() + kTagBytes bytes (ciphertext, then tag) to `out`,
// which may begin at the plaintext itself to encrypt in place.
void aead_encrypt(const SecretKey& key, const Nonce& nonce, ByteView aad, ByteView plaintext,
                  std::span<std::uint8_t> out);

// Writes ciphertext.size() - kTagBytes bytes to `out`; false when the
// ciphertext does not authenticate under the key, nonce and associated data
// (then `out` holds nothing usable).
[[nodiscard]] bool aead_decrypt(const SecretKey& key, const Nonce& nonce, ByteView aad, ByteView ciphertext,
                                std::span<std::uint8_t> out);

// A fresh random nonce followed by the ciphertext with its tag.
Bytes seal_with_fresh_nonce(const SecretKey& key, ByteView aad, ByteView plaintext);

// The plaintext of a nonce-prefixed message, or none when the message is
// shorter than a nonce and a tag or does not authenticate.
std::optional<SecretBytes> open_nonce_prefixed(const SecretKey& key, ByteView aad, ByteView message);

}  // namespace pelmora::sync::crypto
