/*
 * Finds a key in the embedded table by binary search. get then Brotli-decodes that entry's stream
 * into a fresh byte vector, while contains only searches.
 */
#include "assets/asset_provider.h"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>

namespace pelmora::assets {

const EmbeddedAsset* AssetProvider::find(std::string_view key) const {
  // lower_bound needs the table sorted by key; it returns the first entry not less than the key,
  // which is the key's own entry only when equal.
  auto found = std::lower_bound(table_.begin(), table_.end(), key,
                                [](const EmbeddedAsset& asset, std::string_view wanted) { return asset.key < wanted; });
  if (found == table_.end() || found->key != key) return nullptr;
  return &*found;
}

bool AssetProvider::contains(std::string_view key) const { return find(key) != nullptr; }

std::optional<std::vector<std::uint8_t>> AssetProvider::get(std::string_view key) const {
  const EmbeddedAsset* asset = find(key);
  if (asset == nullptr) return std::nullopt;
  return brotli_decode({asset->data, asset->size});
}

std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const unsigned char> stream) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;
  std::vector<std::uint8_t> out;
  std::size_t available_in = stream.size();
  const std::uint8_t* next_in = stream.data();
  // Output is decoded 64 KiB at a time into this buffer and appended to out after each call.
  std::uint8_t chunk[65536];
  for (;;) {
    std::size_t available_out = sizeof chunk;
    std::uint8_t* next_out = chunk;
    const BrotliDecoderResult result =
        BrotliDecoderDecompressStream(decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    out.insert(out.end(), chunk, next_out);
    if (result == BROTLI_DECODER_RESULT_SUCCESS) {
      // Bytes after the end of the stream mean the table entry is damaged.
      if (available_in != 0) return std::nullopt;
      return out;
    }
    // The whole stream is handed over at once, so needing more output only means the chunk filled;
    // the loop continues with a fresh chunk and the decoder keeps its place.
    if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) continue;
    return std::nullopt;  // an error, or the stream ended early
  }
}

}  // namespace pelmora::assets
