#include "sync/crypto/unicode.h"

#include <utf8proc.h>

#include <cstdlib>

#include "sync/crypto/special_upper_case.h"

namespace pelmora::sync::crypto {

std::string nfc(std::string_view text) {
  utf8proc_uint8_t* composed = nullptr;
  // The length is passed, not a terminator, so a text with a NUL inside is
  // normalised whole.
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) return std::string(text);
  std::string out(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
  std::free(composed);
  return out;
}

std::u32string code_points(std::string_view text) {
  std::u32string out;
  const auto* cursor = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  auto remaining = static_cast<utf8proc_ssize_t>(text.size());
  while (remaining > 0) {
    utf8proc_int32_t code_point = 0;
    utf8proc_ssize_t used = utf8proc_iterate(cursor, remaining, &code_point);
    if (used <= 0) {
      code_point = 0xFFFD;
      used = 1;
    }
    out.push_back(static_cast<char32_t>(code_point));
    cursor += used;
    remaining -= used;
  }
  return out;
}

std::u32string upper_case_full(char32_t code_point) {
  // The character library maps case one code point to one; the characters
  // that expand come from the special table.
  if (auto expansion = special_upper_case(code_point); !expansion.empty()) return std::u32string(expansion);
  return std::u32string(1, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(code_point))));
}

}  // namespace pelmora::sync::crypto
