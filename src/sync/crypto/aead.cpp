/*
 * Wraps libsodium's XChaCha20-Poly1305 IETF calls. Encrypt and decrypt write into a buffer the
 * caller sizes; the sealed form puts a fresh random nonce before the ciphertext and tag, and
 * opening splits that nonce off again and decrypts the rest.
 */
#include "sync/crypto/aead.h"

#include <sodium.h>

#include <algorithm>
#include <cassert>

#include "sync/crypto/random.h"
#include "sync/crypto/sodium_ready.h"

namespace pelmora::sync::crypto {

// These fail the build if the header's sizes stop matching libsodium's.
static_assert(kNonceBytes == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kTagBytes == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kKeyBytes == crypto_aead_xchacha20poly1305_ietf_KEYBYTES);

Nonce random_nonce() { return random_array<kNonceBytes>(); }

void aead_encrypt(const SecretKey& key, const Nonce& nonce, ByteView aad, ByteView plaintext,
                  std::span<std::uint8_t> out) {
  // Sizes are checked only by assert, so callers must size out exactly.
  assert(out.size() == plaintext.size() + kTagBytes);
  ensure_sodium_ready();
  unsigned long long written = 0;
  // The nsec argument is not used by this construction and is passed as null.
  crypto_aead_xchacha20poly1305_ietf_encrypt(out.data(), &written, plaintext.data(), plaintext.size(), aad.data(),
                                             aad.size(), nullptr, nonce.data(), key.data());
  assert(written == out.size());
}

bool aead_decrypt(const SecretKey& key, const Nonce& nonce, ByteView aad, ByteView ciphertext,
                  std::span<std::uint8_t> out) {
  assert(ciphertext.size() >= kTagBytes && out.size() == ciphertext.size() - kTagBytes);
  ensure_sodium_ready();
  unsigned long long written = 0;
  return crypto_aead_xchacha20poly1305_ietf_decrypt(out.data(), &written, nullptr, ciphertext.data(), ciphertext.size(),
                                                    aad.data(), aad.size(), nonce.data(), key.data()) == 0;
}

Bytes seal_with_fresh_nonce(const SecretKey& key, ByteView aad, ByteView plaintext) {
  const Nonce nonce = random_nonce();
  // For a 32-byte plaintext the message is 24 + 32 + 16 = 72 bytes.
  Bytes message(kNonceBytes + plaintext.size() + kTagBytes);
  std::copy(nonce.begin(), nonce.end(), message.begin());
  aead_encrypt(key, nonce, aad, plaintext, std::span(message).subspan(kNonceBytes));
  return message;
}

std::optional<SecretBytes> open_nonce_prefixed(const SecretKey& key, ByteView aad, ByteView message) {
  // The 40-byte minimum keeps the subtraction below from wrapping; a 100-byte message leaves a
  // 76-byte ciphertext and a 60-byte plaintext.
  if (message.size() < kNonceBytes + kTagBytes) return std::nullopt;
  Nonce nonce;
  std::copy_n(message.begin(), kNonceBytes, nonce.begin());
  const ByteView ciphertext = message.subspan(kNonceBytes);
  SecretBytes plaintext(ciphertext.size() - kTagBytes);
  // A failed tag check returns nothing, so the unauthenticated buffer is never handed out.
  if (!aead_decrypt(key, nonce, aad, ciphertext, plaintext)) return std::nullopt;
  return plaintext;
}

}  // namespace pelmora::sync::crypto
