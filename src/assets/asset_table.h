#pragma once
// The web UI's files, compiled into the executable as one Brotli stream each.
// The table itself is generated at build time from dist/.
#include <cstddef>
#include <span>
#include <string_view>

namespace pelmora::assets {

struct EmbeddedAsset {
  std::string_view key;  // path below the web UI's root, with a leading "/"
  const unsigned char* data;
  std::size_t size;
};

// Sorted by key, so a lookup is a binary search with no start-up work.
std::span<const EmbeddedAsset> embedded_assets();

}  // namespace pelmora::assets
