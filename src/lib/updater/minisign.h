#pragma once
// Checking a detached minisign signature (Ed25519) of an update artefact
// against the public key built into the application. Both the signature and
// its trusted comment must verify, and the signature must name the key.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace pelmora::updater {

struct MinisignPublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
  bool prehashed = false;  // the signature covers the BLAKE2b-512 digest of the file
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

// The two-line public-key file, or its standard Base64 encoding (the form of
// the build setting).
Result<MinisignPublicKey> parse_public_key(std::string_view text);
// The four-line signature file, or its standard Base64 encoding.
Result<MinisignSignature> parse_signature(std::string_view text);

// A key id as minisign prints it: sixteen upper-case hex digits.
std::string key_id_text(const std::array<std::uint8_t, 8>& key_id);

Status verify_signature(const MinisignPublicKey& key, const MinisignSignature& signature,
                        std::span<const std::uint8_t> message);

// Standard Base64 (padded); nothing when the text is not valid Base64.
Result<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace pelmora::updater
