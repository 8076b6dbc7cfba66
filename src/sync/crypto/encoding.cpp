/*
 * Converts bytes to and from hexadecimal and padded standard Base64 through the sodium library's
 * codecs, starting the library before any call that reaches it. Both decoders answer wiping
 * SecretBytes, or fail with a sentence and return no partial output.
 */
#include "sync/crypto/encoding.h"

#include <sodium.h>

#include "sync/crypto/sodium_ready.h"

namespace pelmora::sync::crypto {
namespace {

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string hex_encode(ByteView bytes) {
  ensure_sodium_ready();
  // The library's encoder runs in constant time and writes a trailing NUL.
  std::string text(bytes.size() * 2 + 1, '\0');
  // The size 2n+1 leaves the encoder room for its NUL, which pop_back then drops; three bytes give
  // seven characters, then six.
  sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
  text.pop_back();
  return text;
}

Result<SecretBytes> hex_decode(std::string_view text) {
  // Characters are checked before the length so that the error can name a position: "41ag" fails
  // at position 3 and never reaches the odd-count check.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_hex_digit(text[i])) return fail("invalid hex character at position " + std::to_string(i));
  }
  if (text.size() % 2 != 0) return fail("odd number of hex digits");
  // Empty text answers no bytes without starting the library.
  if (text.empty()) return SecretBytes();
  ensure_sodium_ready();
  SecretBytes bytes(text.size() / 2);
  std::size_t written = 0;
  // The decoder may stop early without an error, so the count written must also equal half the
  // digits.
  if (sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &written, nullptr) != 0 ||
      written != bytes.size()) {
    return fail("invalid hex text");
  }
  return bytes;
}

std::string base64_encode(ByteView bytes) {
  ensure_sodium_ready();
  constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
  text.pop_back();  // the trailing NUL
  return text;
}

Result<SecretBytes> base64_decode(std::string_view text) {
  ensure_sodium_ready();
  // Room for every 4-character group plus slack: "QQ==" gives 4/4*3+3 = 6 bytes, later cut to the
  // 1 written.
  SecretBytes bytes(text.size() / 4 * 3 + 3);
  std::size_t written = 0;
  const char* end = nullptr;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &written, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return fail("invalid Base64 text");
  }
  bytes.resize(written);
  return bytes;
}

}  // namespace pelmora::sync::crypto
