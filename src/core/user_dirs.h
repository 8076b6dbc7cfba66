#pragma once
// The per-user folders of this application, from HOME and the XDG variables,
// so that tests point them at temporary folders by setting the environment.
#include <filesystem>

#include "core/result.h"

namespace pelmora::user_dirs {

Result<std::filesystem::path> home();
// $XDG_DATA_HOME/<bundle id>, else ~/.local/share/<bundle id>.
Result<std::filesystem::path> app_data();
// $XDG_STATE_HOME/<bundle id>/logs, else ~/.local/state/<bundle id>/logs.
Result<std::filesystem::path> app_log();

}  // namespace pelmora::user_dirs
