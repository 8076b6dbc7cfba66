#pragma once
// The two Unicode operations sync depends on: canonical composition (NFC),
// so one path has one blob id however it was typed, and full upper-casing,
// so a typed code matches whatever case the user's keyboard produced.
#include <string>
#include <string_view>

namespace pelmora::sync::crypto {

// The text in Normalization Form C; a text that is not valid UTF-8 is
// answered unchanged.
std::string nfc(std::string_view text);

// The code points of a UTF-8 text; each invalid byte becomes U+FFFD.
std::u32string code_points(std::string_view text);

// The upper case of one code point by the full mapping, where a character
// may become several (the sharp s becomes "SS", the ligature "ﬃ" "FFI").
std::u32string upper_case_full(char32_t code_point);

}  // namespace pelmora::sync::crypto
