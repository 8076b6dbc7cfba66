/*
 * Checks the conflict naming helpers against fixed expectations: where the marker, label, local
 * time and number land relative to the extension, how device names are cleaned into labels, and
 * how the free-path searches step past every name a set claims.
 */
#include "sync/engine/conflict_names.h"

#include <gtest/gtest.h>

#include <set>

namespace pelmora::sync::engine {
namespace {

std::time_t at_0915() {
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0; tm_isdst of -1 lets mktime pick daylight saving
  // itself, so the stamp reads 0915 in any local zone.
  local.tm_year = 125;
  local.tm_mon = 2;
  local.tm_mday = 7;
  local.tm_hour = 9;
  local.tm_min = 15;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

TEST(SyncConflictNames, CopySitsBesideTheNoteBeforeItsExtension) {
  struct Case {
    std::string path;
    int number;
    std::string copy;
  };
  const Case cases[] = {
      {"Journal/2025-03-07.md", 1, "Journal/2025-03-07 (conflict \xE2\x80\x94 other device, 2025-03-07 0915).md"},
      {"archive.tar.gz", 1, "archive.tar (conflict \xE2\x80\x94 other device, 2025-03-07 0915).gz"},
      {"v1.2/notes", 1, "v1.2/notes (conflict \xE2\x80\x94 other device, 2025-03-07 0915)"},
      {"Notes/README", 1, "Notes/README (conflict \xE2\x80\x94 other device, 2025-03-07 0915)"},
      {"a.md", 3, "a (conflict \xE2\x80\x94 other device, 2025-03-07 0915) 3.md"},
  };
  for (const auto& c : cases) EXPECT_EQ(conflict_copy_path(c.path, kOtherDeviceLabel, at_0915(), c.number), c.copy);
  EXPECT_TRUE(is_conflict_copy(cases[0].copy));
  // A plain hyphen in place of the dash is not the marker.
  EXPECT_FALSE(is_conflict_copy("a (conflict - other device).md"));
}

TEST(SyncConflictNames, LabelsCannotCarryPathCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Laptop", "Laptop"}, {"Work/Home", "Work-Home"}, {"C:\\Users", "C:-Users"}, {"...hidden", "hidden"},
      {".", "this device"}, {"", "this device"},        {"tab\there", "tab-here"}, {"Kim's Mac", "Kim's Mac"},
  };
  for (const auto& [name, label] : cases) EXPECT_EQ(conflict_label(name), label) << name;
}

TEST(SyncConflictNames, FreeNamesSkipWhatIsTaken) {
  std::set<std::string> taken = {conflict_copy_path("a.md", "L", at_0915()),
                                 conflict_copy_path("a.md", "L", at_0915(), 2)};
  const auto is_taken = [&](const std::string& path) { return taken.count(path) != 0; };
  EXPECT_EQ(free_conflict_copy_path("a.md", "L", at_0915(), is_taken), conflict_copy_path("a.md", "L", at_0915(), 3));
  taken = {"x.md", "x 2.md"};
  EXPECT_EQ(free_numbered_path("x.md", is_taken), "x 3.md");
  EXPECT_EQ(free_numbered_path("dir.v2/x", is_taken), "dir.v2/x 2");
}

}  // namespace
}  // namespace pelmora::sync::engine
