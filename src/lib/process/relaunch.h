#pragma once
// Starts the application again: a new process of the given executable with
// the given arguments, which outlives this one.
#include <filesystem>
#include <string>
#include <vector>

#include "core/result.h"

namespace pelmora::process {

Status start_process(const std::filesystem::path& executable, const std::vector<std::string>& arguments);

}  // namespace pelmora::process
