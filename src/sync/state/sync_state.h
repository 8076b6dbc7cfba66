#pragma once
// What this device knows about the sync of its notebook: where it stands in
// the change feed, the files it shares with the service, and three flags.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace pelmora::sync::state {

struct FileState {
  std::uint64_t mtime_ms = 0;
  std::uint64_t size = 0;
  std::string sha256;
  std::string blob_id;
  std::uint64_t rev = 0;

  friend bool operator==(const FileState&, const FileState&) = default;
};

struct SyncState {
  std::uint64_t cursor = 0;
  std::optional<std::uint64_t> device_id;
  bool first_sync_done = false;
  bool recovery_acked = false;
  std::uint64_t last_sync_ms = 0;
  // Keyed by the relative path with "/" between components, in the byte
  // order of its UTF-8 text.
  std::map<std::string, FileState> files;

  friend bool operator==(const SyncState&, const SyncState&) = default;
};

}  // namespace pelmora::sync::state
