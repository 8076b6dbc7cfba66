/*
 * Draws, normalizes and formats codes over the 31-character alphabet.
 */
#include "sync/keys/codes.h"

#include "sync/crypto/random.h"
#include "sync/crypto/unicode.h"

namespace pelmora::sync::keys {
namespace {

// The 248 values from 0 to 247 hold 8 of each remainder mod 31; for example, 247 % 31 = 30 selects
// 'Z', and values of 248 and up are drawn again.
constexpr std::uint8_t kLargestFairByte = 8 * 31 - 1;  // 247

// The range check comes first, so a code point above 0x7F is never narrowed to a char that could
// match an alphabet character.
bool in_alphabet(char32_t c) { return c < 0x80 && CODE_ALPHABET.find(static_cast<char>(c)) != std::string_view::npos; }

}  // namespace

std::string random_code(std::size_t n) {
  return random_code(n, [] { return crypto::random_byte(); });
}

std::string random_code(std::size_t n, const std::function<std::uint8_t()>& next_byte) {
  std::string code;
  code.reserve(n);
  while (code.size() < n) {
    std::uint8_t byte = next_byte();
    while (byte > kLargestFairByte) byte = next_byte();
    code.push_back(CODE_ALPHABET[byte % CODE_ALPHABET.size()]);
  }
  return code;
}

std::string normalize_code(std::string_view text) {
  std::string code;
  for (const char32_t c : crypto::code_points(text)) {
    // One code point can upper-case to several, as sharp s does to SS, and each is filtered on its
    // own.
    for (const char32_t upper : crypto::upper_case_full(c)) {
      if (in_alphabet(upper)) code.push_back(static_cast<char>(upper));
    }
  }
  return code;
}

std::string group_by_four(std::string_view text) {
  std::string grouped;
  for (std::size_t start = 0; start < text.size(); start += 4) {
    if (start > 0) grouped.push_back('-');
    grouped.append(text.substr(start, 4));
  }
  return grouped;
}

}  // namespace pelmora::sync::keys
