#pragma once
// The notebook folder as sync touches it: which relative paths may be
// written, reading files whole, and replacing them atomically through a
// temporary sibling.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/bytes.h"

namespace pelmora::sync::engine {

// The extension of sync's temporary files; the scan never takes them for notes.
inline constexpr std::string_view kTempExtension = "pelmora-sync-tmp";

// Wall-clock milliseconds since the Unix epoch; 0 before the epoch.
std::uint64_t now_ms();

// A file time in milliseconds since the Unix epoch; 0 before the epoch.
std::uint64_t to_ms(const struct timespec& time);

// The file's modification time, following symbolic links; 0 when unreadable.
std::uint64_t mtime_of(const std::filesystem::path& path);

// True when the text may name a file below the notebook root: not empty, no
// leading "/", no "\", no control character, and every part between "/"
// non-empty and not beginning with "." (so no "..", no hidden names).
bool safe_rel_path(std::string_view relative_path);

// The top-level "Sources" folder (and a top-level file of that name), which
// holds the source snapshots and is never synced.
bool in_sources(std::string_view relative_path);

// The whole file, or none when it cannot be read.
std::optional<crypto::Bytes> read_file_bytes(const std::filesystem::path& path);

// Writes the bytes to the temporary sibling (the target's extension replaced
// by kTempExtension) and renames it over the target, creating missing
// folders first. Answers the written file's modification time. Paths that
// safe_rel_path refuses are never written.
Result<std::uint64_t> write_atomic(const std::filesystem::path& root, std::string_view relative_path,
                                   crypto::ByteView bytes);

// Removes one notebook file; fails with the file system's text.
Status remove_file(const std::filesystem::path& path);

// Whether anything is at the path, not following a final symbolic link. A
// path that cannot be checked counts as taken, so nothing is put over it.
bool path_taken(const std::filesystem::path& path);

}  // namespace pelmora::sync::engine
