#pragma once
// The characters whose upper case is more than one character.
#include <string_view>

namespace pelmora::sync::crypto {

// The expansion of the character, or an empty view when its upper case is a
// single character.
std::u32string_view special_upper_case(char32_t code_point);

}  // namespace pelmora::sync::crypto
