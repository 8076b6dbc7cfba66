#pragma once
// One device of the account's roster, and the rule by which an entry is
// merged into it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/result.h"

namespace pelmora::sync::roster {

// The platform this build writes into its own entries and join requests.
// Other devices label entries "Mac" only for "macos", so a Linux device says
// what it is.
inline constexpr std::string_view kThisPlatform = "linux";

struct RosterEntry {
  std::string name;
  std::string pubkey;  // Base64 of the X25519 public key; identifies the entry
  std::uint64_t enrolled_at_ms = 0;
  std::optional<std::string> platform;

  friend bool operator==(const RosterEntry&, const RosterEntry&) = default;
};

using Roster = std::vector<RosterEntry>;

// {"name", "pubkey", "enrolled_at_ms", "platform"} in this order; no
// platform is written as null.
Json entry_to_json(const RosterEntry& entry);

// `name`, `pubkey` and `enrolled_at_ms` must be present; `platform` may be
// missing or null; other keys are ignored.
Result<RosterEntry> entry_from_json(const Json& json);

// A JSON array of entries, each read by entry_from_json.
Result<Roster> roster_from_json(const Json& json);
Json roster_to_json(const Roster& roster);

// An entry with the same public key is renamed in place and takes the new
// platform only when the new entry names one; its enrolment time and position
// stay. Otherwise the entry is appended.
void upsert(Roster& roster, const RosterEntry& entry);

}  // namespace pelmora::sync::roster
