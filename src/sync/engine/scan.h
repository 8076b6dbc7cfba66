#pragma once
// Which files of the notebook folder sync: regular files up to 1 MiB,
// outside hidden names and the top-level "Sources" folder, other than sync's
// own temporary files. The scan reads no content.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pelmora::sync::engine {

inline constexpr std::uint64_t kMaxSyncedFileBytes = 1048576;

struct ScanEntry {
  // Below the notebook root, "/" between components.
  std::string path;
  std::uint64_t mtime_ms = 0;
  std::uint64_t size = 0;
};

// In the order found: the folder listed last is taken first. Folders that
// cannot be listed and entries that cannot be read are passed over.
std::vector<ScanEntry> scan(const std::filesystem::path& root);

}  // namespace pelmora::sync::engine
