#pragma once
// Replaces the running executable with new bytes: they are written to a
// temporary file beside it and renamed over it, so the executable is at
// every moment either the old file or the complete new one.
#include <cstdint>
#include <filesystem>
#include <span>

#include "core/result.h"

namespace pelmora::updater {

Status install_executable(const std::filesystem::path& executable, std::span<const std::uint8_t> bytes);

// The file this process runs from, read once at start-up: after an install
// the same path names the new file.
Result<std::filesystem::path> current_executable();

}  // namespace pelmora::updater
