/*
 * Maps roster entries to and from JSON objects and merges an entry into a roster by its public
 * key. Reading stops at the first bad entry, and upsert changes at most one existing entry.
 */
#include "sync/roster/roster_entry.h"

#include <algorithm>

#include "sync/crypto/strict_json.h"

namespace pelmora::sync::roster {

Json entry_to_json(const RosterEntry& entry) {
  Json json = Json::object();
  json["name"] = entry.name;
  json["pubkey"] = entry.pubkey;
  json["enrolled_at_ms"] = entry.enrolled_at_ms;
  // An absent platform is written as JSON null, which entry_from_json accepts and reads back as
  // none.
  json["platform"] = entry.platform ? Json(*entry.platform) : Json(nullptr);
  return json;
}

Result<RosterEntry> entry_from_json(const Json& json) {
  if (!json.is_object()) return fail("a device entry must be a JSON object");
  auto name = crypto::text_field(json, "name");
  if (!name) return name.failure();
  auto pubkey = crypto::text_field(json, "pubkey");
  if (!pubkey) return pubkey.failure();
  auto enrolled_at_ms = crypto::unsigned_field(json, "enrolled_at_ms");
  if (!enrolled_at_ms) return enrolled_at_ms.failure();
  auto platform = crypto::optional_text_field(json, "platform");
  if (!platform) return platform.failure();
  // The fields are read in order, so the message returned is the one from the first field that
  // fails.
  return RosterEntry{std::move(*name), std::move(*pubkey), *enrolled_at_ms, std::move(*platform)};
}

Result<Roster> roster_from_json(const Json& json) {
  if (!json.is_array()) return fail("the device roster must be a JSON array");
  Roster roster;
  roster.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    auto entry = entry_from_json(json[i]);
    // Entries are numbered from 1 in the message: a bad second element gives "device entry 2: "
    // followed by that entry's own error.
    if (!entry) return fail("device entry " + std::to_string(i + 1) + ": " + entry.error());
    roster.push_back(std::move(*entry));
  }
  return roster;
}

Json roster_to_json(const Roster& roster) {
  Json json = Json::array();
  for (const RosterEntry& entry : roster) json.push_back(entry_to_json(entry));
  return json;
}

void upsert(Roster& roster, const RosterEntry& entry) {
  // find_if stops at the first match, so when keys are duplicated only the earliest entry is
  // updated.
  const auto found =
      std::find_if(roster.begin(), roster.end(), [&](const RosterEntry& e) { return e.pubkey == entry.pubkey; });
  if (found == roster.end()) {
    roster.push_back(entry);
    return;
  }
  found->name = entry.name;
  // enrolled_at_ms is never touched here, so the first enrolment time survives later upserts.
  if (entry.platform) found->platform = entry.platform;
}

}  // namespace pelmora::sync::roster
