/*
 * Supplies the application's user folders to the headless runner and writes each emitted event to
 * standard error as one JSON object with event and payload.
 */
#include "lib/invoke/headless_app.h"

#include <cstdio>

#include "core/user_dirs.h"

namespace pelmora::invoke {

Result<std::filesystem::path> HeadlessApp::data_dir() const { return user_dirs::app_data(); }
Result<std::filesystem::path> HeadlessApp::log_dir() const { return user_dirs::app_log(); }
Result<std::filesystem::path> HeadlessApp::home_dir() const { return user_dirs::home(); }

void HeadlessApp::emit(std::string_view event, const Json& payload) {
  Json line = Json::object();
  line["event"] = event;
  line["payload"] = payload;
  // The lock keeps lines from several threads whole, and the flush makes each line visible at
  // once.
  std::lock_guard lock(emit_lock_);
  std::fprintf(stderr, "%s\n", to_json_text(line).c_str());
  std::fflush(stderr);
}

}  // namespace pelmora::invoke
