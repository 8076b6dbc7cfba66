/*
 * Resolves the user's home folder and this application's data and log folders. Home comes from
 * HOME, or else from the password database. Each application folder sits under an absolute XDG
 * variable, or else under a fixed folder below home, and then under the bundle identifier.
 */
#include "core/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config/app_identity.h"

namespace pelmora::user_dirs {
namespace {

// An unset variable and an empty one both give an empty string, so callers treat them alike.
std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// XDG says a relative value must be ignored.
Result<std::filesystem::path> xdg_base(const char* variable, const char* fallback_below_home) {
  const std::filesystem::path configured = env(variable);
  if (!configured.empty() && configured.is_absolute()) return configured;
  // A relative or empty value falls through to here; for example, XDG_DATA_HOME=data gives
  // <home>/.local/share.
  auto home_folder = home();
  if (!home_folder) return home_folder.failure();
  return *home_folder / fallback_below_home;
}

}  // namespace

Result<std::filesystem::path> home() {
  const std::string from_env = env("HOME");
  if (!from_env.empty()) return std::filesystem::path(from_env);
  // getpwuid_r keeps this safe to call from worker threads.
  struct passwd entry {};
  struct passwd* found = nullptr;
  // getpwuid_r stores the passwd strings in this buffer; if they need more than 16384 bytes it
  // returns non-zero and the call ends in the failure below.
  std::string buffer(16384, '\0');
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
    return std::filesystem::path(found->pw_dir);
  }
  return fail("the home folder could not be determined");
}

Result<std::filesystem::path> app_data() {
  auto base = xdg_base("XDG_DATA_HOME", ".local/share");
  if (!base) return base;
  return *base / config::kBundleIdentifier;
}

Result<std::filesystem::path> app_log() {
  auto base = xdg_base("XDG_STATE_HOME", ".local/state");
  if (!base) return base;
  return *base / config::kBundleIdentifier / "logs";
}

}  // namespace pelmora::user_dirs
