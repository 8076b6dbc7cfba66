/*
 * Builds the capability record: only apple_sources is probed, by searching PATH for an executable
 * runner, while the other fields keep the struct's defaults. to_json writes each field under a
 * fixed camelCase key.
 */
#include "lib/platform/capabilities.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace pelmora::platform {
namespace {

bool executable_on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest = path;
  // Walks PATH one colon-separated folder at a time; an empty entry, as in "a::b", is skipped
  // instead of being taken as the current folder, and the last entry has no colon after it.
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / program;
      if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

Capabilities current_capabilities() {
  Capabilities capabilities;
  capabilities.apple_sources = executable_on_path("osascript");
  return capabilities;
}

Json to_json(const Capabilities& capabilities) {
  // The key order is part of the record.
  Json record = Json::object();
  record["appleSources"] = capabilities.apple_sources;
  record["dictation"] = capabilities.dictation;
  record["speech"] = capabilities.speech;
  record["sync"] = capabilities.sync;
  record["os"] = capabilities.os;
  return record;
}

}  // namespace pelmora::platform
