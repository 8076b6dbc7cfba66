/*
 * Checks that the sync state file saves byte for byte in its text form, reads back to the same
 * record, reads every malformed or missing file as the default record, and reports save failures
 * in the file system's own words. The helpers build a well-formed one-entry record text, and each
 * case cuts a member out of it or splices one in. Each malformed text is checked twice: through
 * parse_state directly, and through load_state on a file in a fresh temporary folder. The save
 * tests use real temporary folders to observe folder creation, the leftover temporary file and
 * permission errors.
 */
#include "sync/state/state_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "sync/state/state_text.h"
#include "testing/temp_dir.h"

namespace pelmora::sync::state {
namespace {

// Fixed values for the digest and blob id members, shared by the record builders and by the
// expected entries.
const std::string kSha = std::string(64, 'a');
const std::string kBlob = std::string(64, 'b');

// Builds a compact entry with mtime_ms 1, size 2 and rev 3. `extra` goes just before the closing
// brace, so passing ,"rev":4 yields an entry whose rev key appears twice.
std::string entry_text(std::string_view extra = "") {
  return R"({"mtime_ms":1,"size":2,"sha256":")" + kSha + R"(","blob_id":")" + kBlob + R"(","rev":3)" +
         std::string(extra) + "}";
}

// A well-formed record with one entry, with `member` spliced in after cursor.
std::string record_text(std::string_view member = "", std::string_view files = "") {
  // An empty `files` means the default object holding "a.md", so this helper cannot produce a
  // record whose files object is "{}".
  std::string files_text = files.empty() ? R"({"a.md":)" + entry_text() + "}" : std::string(files);
  // `member` lands right after "cursor":5, so passing "cursor":6, repeats the cursor key.
  return R"({"cursor":5,)" + std::string(member) +
         R"("device_id":9,"first_sync_done":true,"recovery_acked":true,"last_sync_ms":77,"files":)" + files_text + "}";
}

// The first save must match the expected text exactly, and loading it must give back the record.
// Saving what was loaded must reproduce the same bytes, so the text form is stable across rounds.
TEST(StateFile, WritesTheFormByteForByteAndReadsItBack) {
  SyncState state;
  state.cursor = 42;
  state.device_id = 7;
  state.first_sync_done = true;
  state.last_sync_ms = 1700000000123;
  state.files["alpha.md"] = {1, 2, kSha, kBlob, 3};
  // The quote and the backslash in this name must come out escaped in the text.
  state.files["Zed \"quoted\"\\.md"] = {0, 0, kSha, kBlob, 0};
  // The largest 64-bit unsigned value must be written in full as an integer.
  state.files["\xC3\xA9t\xC3\xA9.md"] = {18446744073709551615u, 5, kSha, kBlob, 6};
  // The files appear in byte order of their names. "Zed…" sorts first because 'Z' (0x5A) is below
  // 'a' (0x61), and the name that starts with byte 0xC3 sorts last. The absent recovery_acked is
  // written as false.
  const std::string expected =
      "{\n"
      "  \"cursor\": 42,\n"
      "  \"device_id\": 7,\n"
      "  \"first_sync_done\": true,\n"
      "  \"recovery_acked\": false,\n"
      "  \"last_sync_ms\": 1700000000123,\n"
      "  \"files\": {\n"
      "    \"Zed \\\"quoted\\\"\\\\.md\": {\n"
      "      \"mtime_ms\": 0,\n"
      "      \"size\": 0,\n"
      "      \"sha256\": \"" +
      kSha +
      "\",\n"
      "      \"blob_id\": \"" +
      kBlob +
      "\",\n"
      "      \"rev\": 0\n"
      "    },\n"
      "    \"alpha.md\": {\n"
      "      \"mtime_ms\": 1,\n"
      "      \"size\": 2,\n"
      "      \"sha256\": \"" +
      kSha +
      "\",\n"
      "      \"blob_id\": \"" +
      kBlob +
      "\",\n"
      "      \"rev\": 3\n"
      "    },\n"
      "    \"\xC3\xA9t\xC3\xA9.md\": {\n"
      "      \"mtime_ms\": 18446744073709551615,\n"
      "      \"size\": 5,\n"
      "      \"sha256\": \"" +
      kSha +
      "\",\n"
      "      \"blob_id\": \"" +
      kBlob +
      "\",\n"
      "      \"rev\": 6\n"
      "    }\n"
      "  }\n"
      "}";

  testing::TempDir temp;
  const auto path = temp.path() / "sync-state.json";
  ASSERT_TRUE(save_state(path, state).ok());
  EXPECT_EQ(testing::read_file(path), expected);
  EXPECT_EQ(load_state(path), state);
  ASSERT_TRUE(save_state(path, load_state(path)).ok());
  EXPECT_EQ(testing::read_file(path), expected);
}

// The default record writes device_id as null rather than leaving the key out, writes files as an
// empty object, and ends at the closing brace.
TEST(StateFile, DefaultsAreWrittenWithAnEmptyFilesObjectAndNoFinalNewline) {
  EXPECT_EQ(state_to_text(SyncState{}),
            "{\n"
            "  \"cursor\": 0,\n"
            "  \"device_id\": null,\n"
            "  \"first_sync_done\": false,\n"
            "  \"recovery_acked\": false,\n"
            "  \"last_sync_ms\": 0,\n"
            "  \"files\": {}\n"
            "}");
}

TEST(StateFile, AnyMalformedFileReadsAsTheDefaults) {
  // Guards the base text, so each case below fails only because of its own edit.
  ASSERT_TRUE(parse_state(record_text()).has_value()) << "the base of the cases below must read";
  struct Case {
    const char* name;
    std::string text;
  };
  // Removes the first occurrence of `member`. The expectation names any member that is not found
  // in the base text.
  auto without = [](std::string text, const std::string& member) {
    const auto at = text.find(member);
    EXPECT_NE(at, std::string::npos) << member;
    text.erase(at, member.size());
    return text;
  };
  // files_with wraps one entry under the path "a.md". entry_without does the same with one member
  // cut from the default entry.
  auto files_with = [](const std::string& entry) { return R"({"a.md":)" + entry + "}"; };
  auto entry_without = [&](const std::string& member) { return files_with(without(entry_text(), member)); };
  // substr(12) drops the 12-character prefix {"cursor":5, so each cursor case supplies its own
  // cursor value in its place. The 5.0 and 5e0 cases show that an integer written with a fraction
  // or an exponent is refused even when its value is whole.
  const Case cases[] = {
      {"empty", ""},
      {"not JSON", "sync state"},
      {"a string", R"("state")"},
      {"a number", "5"},
      {"true", "true"},
      {"null", "null"},
      {"an array", "[]"},
      {"no cursor", without(record_text(), R"("cursor":5,)")},
      {"no first_sync_done", without(record_text(), R"("first_sync_done":true,)")},
      {"no recovery_acked", without(record_text(), R"("recovery_acked":true,)")},
      {"no last_sync_ms", without(record_text(), R"("last_sync_ms":77,)")},
      {"no files", without(record_text(), R"(,"files":{"a.md":)" + entry_text() + "}")},
      {"an entry without mtime_ms", record_text("", entry_without(R"("mtime_ms":1,)"))},
      {"an entry without size", record_text("", entry_without(R"("size":2,)"))},
      {"an entry without sha256", record_text("", entry_without(R"("sha256":")" + kSha + R"(",)"))},
      {"an entry without blob_id", record_text("", entry_without(R"("blob_id":")" + kBlob + R"(",)"))},
      {"an entry without rev", record_text("", entry_without(R"(,"rev":3)"))},
      {"a negative cursor", R"({"cursor":-1,)" + record_text().substr(12)},
      {"a fractional cursor", R"({"cursor":1.5,)" + record_text().substr(12)},
      {"a cursor written as 5.0", R"({"cursor":5.0,)" + record_text().substr(12)},
      {"a cursor in exponent form", R"({"cursor":5e0,)" + record_text().substr(12)},
      {"a cursor as text", R"({"cursor":"5",)" + record_text().substr(12)},
      {"a cursor past 64 bits", R"({"cursor":18446744073709551616,)" + record_text().substr(12)},
      {"a device id as text", without(record_text(), R"("device_id":9,)").insert(1, R"("device_id":"9",)")},
      {"a flag as a number", without(record_text(), R"("first_sync_done":true,)").insert(1, R"("first_sync_done":1,)")},
      {"files as an array", record_text("", "[]")},
      {"an entry as an array", record_text("", R"({"a.md":[]})")},
      {"an entry with a negative rev",
       record_text("", files_with(without(entry_text(), R"(,"rev":3)").insert(1, R"("rev":-3,)")))},
      {"a repeated record key", record_text(R"("cursor":6,)")},
      {"a repeated entry key", record_text("", files_with(entry_text(R"(,"rev":4)")))},
      {"text after the closing brace", record_text() + "x"},
      {"a second object", record_text() + "{}"},
      {"cut short", record_text().substr(0, 40)},
  };
  // A fresh folder per case keeps one case's file from leaking into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(parse_state(c.text).has_value()) << c.text;
    testing::TempDir temp;
    testing::write_file(temp.path() / "sync-state.json", c.text);
    EXPECT_EQ(load_state(temp.path() / "sync-state.json"), SyncState{});
  }
}

// These texts must read, and they all give cursor 5, both flags true and last_sync_ms 77. Only
// device_id and the entry's rev vary.
TEST(StateFile, ReadsWhatTheFormLeavesOpen) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::uint64_t> device_id;
    std::uint64_t rev;
  };
  // 14 is the length of "device_id":9, including its trailing comma.
  auto without_device_id = [](std::string text) { return text.erase(text.find(R"("device_id":9,)"), 14); };
  // In the repeated-path case, replace swaps the 7 characters "rev":3 for "rev":8 in the second
  // entry, so the expected rev of 8 proves the later entry wins.
  const Case cases[] = {
      {"as written", record_text(), 9, 3},
      {"no device id", without_device_id(record_text()), std::nullopt, 3},
      {"a null device id", without_device_id(record_text()).insert(1, R"("device_id":null,)"), std::nullopt, 3},
      {"unknown keys at both levels",
       record_text(R"("future":[1,{"x":2}],)", R"({"a.md":)" + entry_text(R"(,"more":"x")") + "}"), 9, 3},
      {"white space around the object", " \n" + record_text() + "\n\t ", 9, 3},
      {"a path given twice, the later winning",
       record_text("", R"({"a.md":)" + entry_text() + R"(,"a.md":)" +
                           entry_text().replace(entry_text().find("\"rev\":3"), 7, "\"rev\":8") + "}"),
       9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto state = parse_state(c.text);
    ASSERT_TRUE(state.has_value()) << c.text;
    EXPECT_EQ(state->cursor, 5u);
    EXPECT_EQ(state->device_id, c.device_id);
    EXPECT_TRUE(state->first_sync_done);
    EXPECT_TRUE(state->recovery_acked);
    EXPECT_EQ(state->last_sync_ms, 77u);
    ASSERT_EQ(state->files.size(), 1u);
    EXPECT_EQ(state->files.at("a.md"), (FileState{1, 2, kSha, kBlob, c.rev}));
  }
}

// A key the reader does not know is dropped on load, so saving the loaded record removes it while
// the known members survive.
TEST(StateFile, UnknownKeysAreGoneAfterTheNextSave) {
  testing::TempDir temp;
  const auto path = temp.path() / "sync-state.json";
  testing::write_file(path, record_text(R"("future":true,)"));
  ASSERT_TRUE(save_state(path, load_state(path)).ok());
  EXPECT_EQ(testing::read_file(path).find("future"), std::string::npos);
  EXPECT_EQ(load_state(path).cursor, 5u);
}

TEST(StateFile, AMissingFileReadsAsTheDefaults) {
  testing::TempDir temp;
  EXPECT_EQ(load_state(temp.path() / "sync-state.json"), SyncState{});
  // A folder standing where the file should be still reads as the default record.
  EXPECT_EQ(load_state(temp.path()), SyncState{}) << "a folder in the file's place";
}

TEST(StateFile, SavingCreatesTheFolderAndLeavesNoTemporaryFile) {
  testing::TempDir temp;
  const auto folder = temp.path() / "data" / "deeper";
  const auto path = folder / "sync-state.json";
  SyncState state;
  state.cursor = 3;
  ASSERT_TRUE(save_state(path, state).ok());
  EXPECT_EQ(load_state(path), state);
  std::vector<std::string> names;
  // After a successful save the folder holds only the state file, with no .json.tmp left behind.
  for (const auto& item : std::filesystem::directory_iterator(folder)) names.push_back(item.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"sync-state.json"});
}

TEST(StateFile, SaveFailuresAreTheFileSystemsOwnWords) {
  testing::TempDir temp;
  // A file where the folder should be.
  testing::write_file(temp.path() / "data", "not a folder");
  // Creating the folder fails because "data" is a regular file. The message must equal the generic
  // ENOTDIR text.
  auto blocked = save_state(temp.path() / "data" / "sync-state.json", SyncState{});
  ASSERT_FALSE(blocked.ok());
  EXPECT_EQ(blocked.error(), std::error_code(ENOTDIR, std::generic_category()).message());

  // A folder where the file should be: the temporary file is written, the
  // rename fails and the temporary file stays.
  std::filesystem::create_directories(temp.path() / "taken" / "sync-state.json" / "inside");
  // The non-empty folder named sync-state.json blocks the rename. Only the presence of a message
  // is checked here, not its wording.
  auto renamed = save_state(temp.path() / "taken" / "sync-state.json", SyncState{});
  ASSERT_FALSE(renamed.ok());
  EXPECT_FALSE(renamed.error().empty());
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "taken" / "sync-state.json.tmp"));

  // The permission case is skipped for root, which is not bound by the folder's mode bits.
  if (::geteuid() != 0) {
    std::filesystem::create_directories(temp.path() / "locked");
    ::chmod((temp.path() / "locked").c_str(), 0500);
    auto denied = save_state(temp.path() / "locked" / "sync-state.json", SyncState{});
    ::chmod((temp.path() / "locked").c_str(), 0700);
    ASSERT_FALSE(denied.ok());
    EXPECT_EQ(denied.error(), "Permission denied");
  }
}

}  // namespace
}  // namespace pelmora::sync::state
