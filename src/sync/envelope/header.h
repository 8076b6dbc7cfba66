#pragma once
// The header that opens every envelope's plaintext: which file, how big, and
// its digest.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"

namespace pelmora::sync::envelope {

struct Header {
  std::uint8_t v = 1;
  std::string path;
  std::uint64_t mtime_ms = 0;
  std::uint64_t size = 0;
  std::string sha256;

  friend bool operator==(const Header&, const Header&) = default;
};

// Compact JSON with the keys in the order v, path, mtime_ms, size, sha256.
std::string header_text(const Header& header);

// One JSON object (white space may follow) with every key present once and
// of its type; other keys are ignored. Fails with the reader's sentence.
Result<Header> parse_header(std::string_view text);

}  // namespace pelmora::sync::envelope
