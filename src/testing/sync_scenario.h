#pragma once
// The table of whole-run scenarios: two devices and the sync fake arranged
// in some state, one sync run of one device, and the report and notebook
// that must come out of it. The rows live beside the engine, by topic; one
// test body runs them all.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/json.h"
#include "testing/sync_world.h"

namespace pelmora::testing {

using Files = std::map<std::string, std::string>;

// A modification time in the recent past, from which scenarios count.
inline constexpr std::uint64_t T0 = 1741338900000;

struct Counts {
  std::uint32_t pushed = 0;
  std::uint32_t pulled = 0;
  std::uint32_t deleted = 0;
  std::uint32_t conflicts = 0;
};

struct Scenario {
  std::string name;
  std::function<void(SyncWorld&)> arrange;
  // The device whose run is under test: 'A' turned sync on, 'B' restored.
  char actor;
  Counts counts;
  // The beginning of each expected entry of `errors`, in order.
  std::function<std::vector<std::string>(SyncWorld&)> errors;
  // The acting device's notebook afterwards.
  std::function<Files(SyncWorld&)> files;
  std::function<void(SyncWorld&)> check;
};

// Test names and failure messages show a scenario by its name.
inline void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }
inline std::string scenario_name(const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; }

class SyncRunScenario : public ::testing::TestWithParam<Scenario> {};

// A run that must succeed without errors.
void sync_ok(const SyncDevice& device);
std::vector<std::string> no_errors(SyncWorld&);

// The conflict copy's name at the world's fixed clock.
std::string copy_of(SyncWorld& w, const std::string& path, const std::string& label, int number = 1);

// Both devices hold "a.md" with "v1" at revision 1.
void shared_note(SyncWorld& w);
// Then A stores a changed "a.md" first and B edits its own, at the times given.
void both_edit(SyncWorld& w, std::uint64_t a_time, std::uint64_t b_time);

// The service's revision of the path's blob; none when it holds no live blob.
std::optional<std::uint64_t> service_rev(SyncWorld& w, const std::string& path);
// "METHOD /path" of each request.
std::vector<std::string> methods_and_paths(const Json& requests);
bool any_blob_request(const Json& requests);
// Puts an envelope whose header names `header_path` under the blob id of `id_path`.
void put_sealed(SyncWorld& w, const std::string& header_path, const std::string& id_path, const std::string& content);
// The digest the page sends for a starter text (its "updated:" lines already left out).
std::string starter_hash(const std::string& text_without_updated_lines);

}  // namespace pelmora::testing
