#pragma once
// Bookkeeping of the files this device has in common with the service.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sync/crypto/bytes.h"
#include "sync/state/sync_state.h"

namespace pelmora::sync::engine {

// Sets the path's entry to the content's size and digest with that time,
// blob id and revision, replacing any previous entry.
void record(state::SyncState& state, std::string_view relative_path, crypto::ByteView content, std::uint64_t mtime_ms,
            std::string_view blob_id, std::uint64_t rev);

// The first tracked path, in the map's order, whose entry has this blob id.
std::optional<std::string> tracked_path_of(const state::SyncState& state, std::string_view blob_id);

}  // namespace pelmora::sync::engine
