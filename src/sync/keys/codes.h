#pragma once
// Device and recovery codes share one alphabet, one random draw, one way of
// reading what the user typed, and one display form.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pelmora::sync::keys {

// The digits 2 to 9 and the capital letters without I, L and O: nothing that
// reads like another character. The order matters, since a random byte
// selects a character by its index.
inline constexpr std::string_view CODE_ALPHABET = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
static_assert(CODE_ALPHABET.size() == 31);

// n characters of CODE_ALPHABET from the secure random source, every
// character equally likely.
std::string random_code(std::size_t n);

// The same draw from a given byte source: bytes above 247 are drawn again,
// so that 8 x 31 byte values map evenly onto the alphabet.
std::string random_code(std::size_t n, const std::function<std::uint8_t()>& next_byte);

// The text upper-cased with the full Unicode mapping, keeping only the
// characters of CODE_ALPHABET, in order.
std::string normalize_code(std::string_view text);

// The text in groups of four characters joined by "-"; the last group holds
// what remains.
std::string group_by_four(std::string_view text);

}  // namespace pelmora::sync::keys
