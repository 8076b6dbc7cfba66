/*
 * Answers WindowApp's folder queries by forwarding to the user_dirs lookups, so their failures
 * pass through unchanged as Results.
 */
#include "lib/shell/window_app.h"

#include "core/user_dirs.h"

namespace pelmora::shell {

Result<std::filesystem::path> WindowApp::data_dir() const { return user_dirs::app_data(); }
Result<std::filesystem::path> WindowApp::log_dir() const { return user_dirs::app_log(); }
Result<std::filesystem::path> WindowApp::home_dir() const { return user_dirs::home(); }

}  // namespace pelmora::shell
