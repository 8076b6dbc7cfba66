/*
 * Answers the path commands: "join" glues a list of path strings together, and "resolve_directory"
 * names a user folder. The home, app data and log folders come from user_dirs. The documents
 * folder is read from the user-dirs file in the XDG config folder, falling back to Documents under
 * home.
 */
#include "lib/services/path_service.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "core/user_dirs.h"
#include "lib/services/service_args.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

fs::path config_home(const fs::path& home) {
  const char* configured = std::getenv("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is ignored, like an unset one.
  if (configured != nullptr && fs::path(configured).is_absolute()) return configured;
  return home / ".config";
}

Result<Json> join(const ServiceArgs& args) {
  auto parts = args.string_list("paths");
  if (!parts) return parts.failure();
  fs::path joined;
  // An absolute part replaces everything joined before it, and an empty list answers an empty
  // string.
  for (const auto& part : *parts) joined /= part;
  return Json(joined.string());
}

Result<Json> resolve(const ServiceArgs& args) {
  auto name = args.string("directory");
  if (!name) return name.failure();
  auto folder = resolve_directory(*name);
  if (!folder) return folder.failure();
  return Json(folder->string());
}

}  // namespace

fs::path documents_dir(const fs::path& home, const fs::path& config) {
  // The user-dirs file holds lines such as XDG_DOCUMENTS_DIR="$HOME/Documents".
  std::ifstream settings(config / "user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(settings, line);) {
    // The prefix test runs first, so back() is never reached on an empty line. The value lies
    // between the opening and closing quotes.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // For example, "$HOME/Docs" gives home/"Docs". A bare "$HOME/" is skipped, and later lines may
    // still supply a value.
    if (value.rfind("$HOME/", 0) == 0) {
      const std::string rest = value.substr(6);
      if (!rest.empty()) return home / rest;
    } else if (fs::path(value).is_absolute()) {
      return value;
    }
  }
  // Used when the file is missing or has no usable line.
  return home / "Documents";
}

Result<fs::path> resolve_directory(std::string_view name) {
  if (name == "appData") return user_dirs::app_data();
  if (name == "appLog") return user_dirs::app_log();
  // Only appData, appLog, home and document are known. Any other name is quoted in the failure.
  if (name != "home" && name != "document") return fail("unknown folder \"" + std::string(name) + "\"");
  auto home = user_dirs::home();
  // A failed home lookup is answered for "document" as well.
  if (!home || name == "home") return home;
  return documents_dir(*home, config_home(*home));
}

bool PathService::handle(ServiceCall call, Respond respond) {
  const ServiceArgs args(call.command, call.args);
  if (call.command == "join") {
    respond(join(args));
  } else if (call.command == "resolve_directory") {
    respond(resolve(args));
  } else {
    return false;
  }
  return true;
}

}  // namespace pelmora::services
