/*
 * Exercises the notebook file helpers in a temporary directory: which relative paths are accepted,
 * that atomic writes create folders, leave no temporary file on success and replace links rather
 * than follow them, and that path_taken sees links that mtime_of and read_file_bytes cannot
 * follow.
 */
#include "sync/engine/notebook_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/temp_dir.h"

namespace pelmora::sync::engine {
namespace {

using testing::TempDir;

TEST(SyncNotebookFiles, SafeRelativePaths) {
  const std::pair<std::string, bool> cases[] = {
      {"Journal/2025-03-07.md", true},
      {"a.md", true},
      {"Projects/Sources/x.md", true},
      {"", false},
      {"/etc/passwd", false},
      {"../x.md", false},
      {"a/../b.md", false},
      {"./a.md", false},
      {"a//b.md", false},
      {"a/", false},
      {"a\\b.md", false},
      {".orvel/devices", false},
      {"Journal/.draft.md", false},
      {"bell\x07.md", false},
      {"line\nbreak.md", false},
      {"del\x7f.md", false},
  };
  for (const auto& [path, safe] : cases) EXPECT_EQ(safe_rel_path(path), safe) << path;
  EXPECT_TRUE(in_sources("Sources"));
  EXPECT_TRUE(in_sources("Sources/calendar.md"));
  EXPECT_FALSE(in_sources("Sourcesx/a.md"));
  EXPECT_FALSE(in_sources("sources/a.md"));
}

TEST(SyncNotebookFiles, AtomicWritesGoThroughASiblingAndCreateFolders) {
  TempDir dir;
  auto written = write_atomic(dir.path(), "Projects/new/plan.md", crypto::to_bytes("plan"));
  ASSERT_TRUE(written.ok()) << written.error();
  EXPECT_EQ(testing::read_file(dir.path() / "Projects/new/plan.md"), "plan");
  // The answer is the target's own mtime after the rename, so it matches a later stat.
  EXPECT_EQ(*written, mtime_of(dir.path() / "Projects/new/plan.md"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Projects/new/plan.pelmora-sync-tmp"));

  // A symbolic link at the target is replaced, never written through.
  testing::write_file(dir.path() / "outside.md", "untouched");
  std::filesystem::create_symlink(dir.path() / "outside.md", dir.path() / "link.md");
  ASSERT_TRUE(write_atomic(dir.path(), "link.md", crypto::to_bytes("new")).ok());
  EXPECT_EQ(testing::read_file(dir.path() / "outside.md"), "untouched");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "link.md"));

  for (const char* unsafe : {"../escape.md", "/abs.md", ".hidden.md", "a//b.md"}) {
    // The root "inner" does not exist; refusal comes before create_directories, so nothing is
    // made, and "../escape.md" would otherwise land at dir/escape.md.
    auto refused = write_atomic(dir.path() / "inner", unsafe, crypto::to_bytes("x"));
    EXPECT_FALSE(refused.ok()) << unsafe;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.md"));

  // A folder standing where the file should go makes the rename fail and
  // leaves the temporary file for the scan to pass over.
  std::filesystem::create_directories(dir.path() / "taken.md/inside");
  // rename cannot put a file over a non-empty directory, so the write fails after the temporary
  // file was already written.
  auto blocked = write_atomic(dir.path(), "taken.md", crypto::to_bytes("x"));
  EXPECT_FALSE(blocked.ok());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "taken.pelmora-sync-tmp"));
}

TEST(SyncNotebookFiles, PathTakenDoesNotFollowLinks) {
  TempDir dir;
  EXPECT_FALSE(path_taken(dir.path() / "none.md"));
  // A missing parent gives ENOENT, which counts as free.
  EXPECT_FALSE(path_taken(dir.path() / "none/deeper.md"));
  std::filesystem::create_symlink(dir.path() / "missing-target", dir.path() / "dangling.md");
  // lstat finds the link itself though its target is missing, while stat and open follow it and
  // fail.
  EXPECT_TRUE(path_taken(dir.path() / "dangling.md"));
  EXPECT_EQ(mtime_of(dir.path() / "dangling.md"), 0u);
  EXPECT_FALSE(read_file_bytes(dir.path() / "dangling.md").has_value());
}

}  // namespace
}  // namespace pelmora::sync::engine
