#pragma once
// Native file commands that are not bound by the page's permission table.
#include <string>

#include "core/json.h"
#include "core/result.h"

namespace pelmora::localfile {

// The canonical absolute form of an existing path, every link resolved.
Result<std::string> canonicalize_path(const std::string& path);
Result<Json> read_local_file(const std::string& path);

}  // namespace pelmora::localfile
