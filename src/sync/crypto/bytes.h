#pragma once
// Byte buffers and views shared by the sync modules, with the two conversions
// between bytes and text that every record needs.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::sync::crypto {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView as_bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view as_text(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

inline Bytes to_bytes(std::string_view text) {
  const ByteView view = as_bytes(text);
  return Bytes(view.begin(), view.end());
}

}  // namespace pelmora::sync::crypto
