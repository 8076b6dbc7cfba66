#pragma once
// A folder for this user's run-time files (the single-instance socket, the
// tray image) that no other user can enter: "<key>" in $XDG_RUNTIME_DIR, or
// "<key>-<uid>" in /tmp when the session has no runtime folder.
#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace pelmora::instance {

// Creates the folder when it is missing. A folder that is a link, belongs
// to another user or is open to others (and cannot be closed) is refused.
Result<std::filesystem::path> private_runtime_dir(std::string_view key);

}  // namespace pelmora::instance
