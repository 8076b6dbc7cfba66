#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "assets/asset_table.h"

namespace pelmora::assets {

// Looks keys up in a table of Brotli streams and decodes on every call.
class AssetProvider {
 public:
  explicit AssetProvider(std::span<const EmbeddedAsset> table) : table_(table) {}

  // The file's bytes, or nothing when the key is absent or does not decode.
  std::optional<std::vector<std::uint8_t>> get(std::string_view key) const;
  bool contains(std::string_view key) const;

 private:
  const EmbeddedAsset* find(std::string_view key) const;
  std::span<const EmbeddedAsset> table_;
};

std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const unsigned char> stream);

}  // namespace pelmora::assets
