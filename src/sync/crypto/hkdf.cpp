/*
 * Implements HKDF-SHA-256 extract and expand with the sodium library's incremental HMAC-SHA-256,
 * zeroing each HMAC state and the last output block once used. hkdf_sha256 runs extract, then
 * expand, and hkdf_sha256_key does the same with an empty salt into a 32-byte SecretKey.
 */
#include "sync/crypto/hkdf.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cassert>

#include "sync/crypto/sodium_ready.h"

namespace pelmora::sync::crypto {

SecretKey hkdf_sha256_extract(ByteView salt, ByteView input_key_material) {
  ensure_sodium_ready();
  const std::array<std::uint8_t, 32> zero_salt{};
  // An empty salt becomes 32 zero bytes; zero_salt lives until the function returns, so the view
  // stays valid.
  const ByteView key = salt.empty() ? ByteView(zero_salt) : salt;
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, key.data(), key.size());
  crypto_auth_hmacsha256_update(&state, input_key_material.data(), input_key_material.size());
  SecretKey prk;
  crypto_auth_hmacsha256_final(&state, prk.data());
  // The state holds pads derived from the salt, so it is zeroed before going out of scope.
  sodium_memzero(&state, sizeof state);
  return prk;
}

void hkdf_sha256_expand(const SecretKey& prk, ByteView info, std::span<std::uint8_t> out) {
  // The counter is one byte, so 255 blocks of 32 bytes is the most it can number.
  assert(out.size() <= kHkdfMaxOutput);
  ensure_sodium_ready();
  std::array<std::uint8_t, 32> block{};
  std::size_t written = 0;
  // Block n is HMAC(prk, block n-1 || info || n), with no previous block for n = 1.
  for (std::uint8_t counter = 1; written < out.size(); ++counter) {
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, prk.data(), prk.size());
    if (counter > 1) crypto_auth_hmacsha256_update(&state, block.data(), block.size());
    crypto_auth_hmacsha256_update(&state, info.data(), info.size());
    crypto_auth_hmacsha256_update(&state, &counter, 1);
    crypto_auth_hmacsha256_final(&state, block.data());
    sodium_memzero(&state, sizeof state);
    // The last block may be cut: 42 bytes take 32 from block 1 and 10 from block 2.
    const std::size_t take = std::min(block.size(), out.size() - written);
    std::copy_n(block.begin(), take, out.begin() + static_cast<std::ptrdiff_t>(written));
    written += take;
  }
  sodium_memzero(block.data(), block.size());
}

void hkdf_sha256(ByteView salt, ByteView input_key_material, ByteView info, std::span<std::uint8_t> out) {
  const SecretKey prk = hkdf_sha256_extract(salt, input_key_material);
  hkdf_sha256_expand(prk, info, out);
}

SecretKey hkdf_sha256_key(ByteView input_key_material, ByteView info) {
  SecretKey key;
  // The empty salt reaches extract, which replaces it with zeros.
  hkdf_sha256({}, input_key_material, info, {key.data(), key.size()});
  return key;
}

}  // namespace pelmora::sync::crypto
