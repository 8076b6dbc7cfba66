#pragma once
// The sync state file "sync-state.json" in the application data folder.
#include <filesystem>

#include "core/result.h"
#include "sync/state/sync_state.h"

namespace pelmora::sync::state {

// Never fails: a missing, unreadable or malformed file reads as the default
// record, which replaces it at the next save.
SyncState load_state(const std::filesystem::path& path);

// Creates the missing folders, writes the text to "<name>.json.tmp" beside the
// file and renames it over the file, so a reader never sees half a file.
// Fails with the file system's description of the problem; a failed rename
// leaves the temporary file behind.
Status save_state(const std::filesystem::path& path, const SyncState& state);

}  // namespace pelmora::sync::state
