/*
 * Keeps the per-path entries in SyncState that record which content and revision this device
 * shares with the service.
 */
#include "sync/engine/state_records.h"

#include "sync/envelope/blob_id.h"

namespace pelmora::sync::engine {

void record(state::SyncState& state, std::string_view relative_path, crypto::ByteView content, std::uint64_t mtime_ms,
            std::string_view blob_id, std::uint64_t rev) {
  // operator[] creates the entry on first use and otherwise overwrites every field at once.
  state.files[std::string(relative_path)] =
      state::FileState{mtime_ms, content.size(), envelope::content_sha256(content), std::string(blob_id), rev};
}

std::optional<std::string> tracked_path_of(const state::SyncState& state, std::string_view blob_id) {
  for (const auto& [path, entry] : state.files) {
    // Linear in the number of entries; the first match wins when two paths share a blob id.
    if (entry.blob_id == blob_id) return path;
  }
  return std::nullopt;
}

}  // namespace pelmora::sync::engine
