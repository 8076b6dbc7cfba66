/*
 * Collects the string values stored under one key in a joined scope's allow or deny entries.
 * Entries that are not objects, and values that are missing or not strings, are skipped; the
 * entries' order is kept.
 */
#include "lib/services/service.h"

namespace pelmora::services {
namespace {

std::vector<std::string> values_of(const std::vector<Json>& entries, std::string_view key) {
  std::vector<std::string> values;
  for (const auto& entry : entries) {
    if (!entry.is_object()) continue;
    auto found = entry.find(key);
    if (found != entry.end() && found->is_string()) values.push_back(found->get<std::string>());
  }
  return values;
}

}  // namespace

std::vector<std::string> JoinedScope::allowed(std::string_view key) const { return values_of(allow, key); }
std::vector<std::string> JoinedScope::denied(std::string_view key) const { return values_of(deny, key); }

}  // namespace pelmora::services
