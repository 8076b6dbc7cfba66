/*
 * Parses minisign public-key and signature files, given as text or as Base64 of that text, into
 * fixed-size binary fields, and verifies an update with them through libsodium. Parsing checks the
 * line layout, the decoded lengths and the algorithm tag. verify_signature then compares key ids,
 * checks the Ed25519 signature over the message or its BLAKE2b digest, and finally checks the
 * global signature over the signature bytes followed by the trusted comment. Any failure is
 * returned as a message, never thrown.
 */
#include "lib/updater/minisign.h"

#include "sync/crypto/encoding.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>

namespace pelmora::updater {
namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

// Splits on \n and drops one trailing \r per line; a final newline adds no empty line, so
// "a\r\nb\n" gives ["a", "b"].
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The file's text: as given when it opens with its comment line, else
// decoded from Base64.
Result<std::string> file_text(std::string_view text, std::string_view what) {
  if (text.substr(0, kUntrusted.size()) == kUntrusted) return std::string(text);
  auto decoded = decode_base64(text);
  if (!decoded) return fail("the " + std::string(what) + " is neither a minisign file nor its Base64 encoding");
  return std::string(decoded->begin(), decoded->end());
}

}  // namespace

// Whitespace at either end, such as a final newline, is trimmed before decoding; whitespace inside
// the text is left to the decoder.
Result<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  auto decoded = sync::crypto::base64_decode(text);
  if (!decoded) return fail("not valid Base64");
  return std::vector<std::uint8_t>(decoded->begin(), decoded->end());
}

std::string key_id_text(const std::array<std::uint8_t, 8>& key_id) {
  // minisign prints the id as a little-endian 64-bit number.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  // Bytes are read last to first, so the id bytes 01 02 03 04 05 06 07 08 print as
  // 0807060504030201.
  for (auto byte = key_id.rbegin(); byte != key_id.rend(); ++byte) {
    text += kHex[*byte >> 4];
    text += kHex[*byte & 0x0F];
  }
  return text;
}

Result<MinisignPublicKey> parse_public_key(std::string_view setting) {
  auto text = file_text(setting, "public key");
  if (!text) return text.failure();
  const auto lines = lines_of(*text);
  if (lines.size() < 2 || lines[0].rfind(kUntrusted, 0) != 0) return fail("the public key is not a minisign key file");
  auto decoded = decode_base64(lines[1]);
  // The 42 decoded bytes are the two-byte algorithm tag Ed, the 8-byte key id and the 32-byte
  // Ed25519 key.
  if (!decoded || decoded->size() != 42 || (*decoded)[0] != 'E' || (*decoded)[1] != 'd') {
    return fail("the public key is not a minisign Ed25519 key");
  }
  MinisignPublicKey key;
  std::copy_n(decoded->begin() + 2, 8, key.key_id.begin());
  std::copy_n(decoded->begin() + 10, 32, key.key.begin());
  return key;
}

Result<MinisignSignature> parse_signature(std::string_view setting) {
  auto text = file_text(setting, "signature");
  if (!text) return text.failure();
  const auto lines = lines_of(*text);
  if (lines.size() < 4 || lines[0].rfind(kUntrusted, 0) != 0 || lines[2].rfind(kTrusted, 0) != 0) {
    return fail("the signature is not a minisign signature file");
  }
  auto decoded = decode_base64(lines[1]);
  // The 74 bytes are the tag, the 8-byte key id and the 64-byte signature; Ed marks a signature
  // over the file itself, ED one over its digest.
  if (!decoded || decoded->size() != 74 || (*decoded)[0] != 'E' || ((*decoded)[1] != 'd' && (*decoded)[1] != 'D')) {
    return fail("the signature is not a minisign Ed25519 signature");
  }
  auto global = decode_base64(lines[3]);
  if (!global || global->size() != 64) return fail("the signature's trusted comment carries no valid signature");
  MinisignSignature signature;
  signature.prehashed = (*decoded)[1] == 'D';
  std::copy_n(decoded->begin() + 2, 8, signature.key_id.begin());
  std::copy_n(decoded->begin() + 10, 64, signature.signature.begin());
  // The comment is kept without its prefix, since the global signature covers only its text.
  signature.trusted_comment = lines[2].substr(kTrusted.size());
  std::copy_n(global->begin(), 64, signature.global_signature.begin());
  return signature;
}

Status verify_signature(const MinisignPublicKey& key, const MinisignSignature& signature,
                        std::span<const std::uint8_t> message) {
  if (sodium_init() < 0) return fail("the cryptography library could not start");
  // The key id is compared first, so a file signed with another key is reported by id before any
  // cryptographic check.
  if (signature.key_id != key.key_id) {
    return fail("the update is signed with the key " + key_id_text(signature.key_id) + ", not with the key " +
                key_id_text(key.key_id) + " that this build trusts");
  }
  // crypto_generichash_BYTES_MAX is 64, giving the BLAKE2b-512 digest that prehashed signatures
  // cover.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  const std::uint8_t* signed_bytes = message.data();
  std::size_t signed_length = message.size();
  if (signature.prehashed) {
    crypto_generichash(digest.data(), digest.size(), message.data(), message.size(), nullptr, 0);
    signed_bytes = digest.data();
    signed_length = digest.size();
  }
  if (crypto_sign_verify_detached(signature.signature.data(), signed_bytes, signed_length, key.key.data()) != 0) {
    return fail("the signature of the update does not match its contents");
  }
  // The global signature covers the 64 signature bytes followed by the trusted comment, so
  // changing either one fails here.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(), key.key.data()) !=
      0) {
    return fail("the trusted comment of the update's signature does not match");
  }
  return ok_status();
}

}  // namespace pelmora::updater
