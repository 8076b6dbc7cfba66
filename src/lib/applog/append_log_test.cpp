/*
 * Tests the line format on fixed cases. In a fresh temporary folder for each test, it also checks
 * folder and file creation, rotation at the size limit, recovery after deletion and the prefixes
 * of failure messages.
 */
#include "lib/applog/append_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "testing/temp_dir.h"

namespace pelmora::applog {
namespace {

TEST(LogLine, FormatsMessagesOnOneLine) {
  struct Case {
    const char* level;
    const char* message;
    const char* line;
  };
  // The cases show that a carriage return is kept, that an empty message still leaves the space
  // after the level, and that any level text is copied unchanged.
  const Case cases[] = {
      {"info", "two\nline\nfeeds", "T [info] two \xE2\x8F\x8E line \xE2\x8F\x8E feeds\n"},
      {"error", "ends in crlf\r\n", "T [error] ends in crlf\r \xE2\x8F\x8E \n"},
      {"info", "", "T [info] \n"},
      {"warn-ish", "other level", "T [warn-ish] other level\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_log_line("T", c.level, c.message), c.line) << c.message;
}

class LogFileTest : public ::testing::Test {
 protected:
  // The log folder sits two levels below the temporary folder, so the first call has to create
  // intermediate folders.
  std::filesystem::path folder() const { return temp_.path() / "state" / "logs"; }
  std::filesystem::path log() const { return folder() / "pelmora.log"; }
  std::filesystem::path old_log() const { return folder() / "pelmora.log.old"; }
  testing::TempDir temp_;
};

TEST_F(LogFileTest, CreatesPrivateFolderAndFile) {
  ASSERT_TRUE(append_log_in(folder(), "2026-01-01T00:00:00.000Z", "info", "hello").ok());
  EXPECT_EQ(testing::read_file(log()), "2026-01-01T00:00:00.000Z [info] hello\n");
  struct stat info {};
  ASSERT_EQ(::stat(folder().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(log().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, RotatesOnlyAboveTheLimit) {
  struct Case {
    std::uintmax_t size;
    bool rotates;
  };
  // Exactly 1,000,000 bytes is not above the limit, so the line is appended and the seeded old
  // file stays; 1,000,001 bytes moves the whole file over the seeded old file and starts a new log
  // holding only the new line.
  for (const Case c : {Case{1'000'000, false}, Case{1'000'001, true}}) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    testing::write_file(old_log(), "previous generation\n");
    testing::write_file(log(), std::string(c.size, 'x'));
    ASSERT_TRUE(append_log_in(folder(), "T", "info", "next").ok());
    if (c.rotates) {
      EXPECT_EQ(std::filesystem::file_size(old_log()), c.size);
      EXPECT_EQ(testing::read_file(log()), "T [info] next\n");
    } else {
      EXPECT_EQ(std::filesystem::file_size(log()), c.size + std::string("T [info] next\n").size());
      EXPECT_EQ(testing::read_file(old_log()), "previous generation\n");
    }
  }
}

TEST_F(LogFileTest, RecreatesADeletedFolder) {
  ASSERT_TRUE(append_log_in(folder(), "T", "info", "first").ok());
  // Deleting the parent folder shows that folders are created on every call, not only once.
  std::filesystem::remove_all(temp_.path() / "state");
  ASSERT_TRUE(append_log_in(folder(), "T", "info", "second").ok());
  EXPECT_EQ(testing::read_file(log()), "T [info] second\n");
}

TEST_F(LogFileTest, ReportsFailuresWithTheirPrefixes) {
  // A plain file named state blocks folder creation.
  testing::write_file(temp_.path() / "state", "a file where the folder should be");
  auto blocked = append_log_in(folder(), "T", "info", "m");
  ASSERT_FALSE(blocked.ok());
  EXPECT_EQ(blocked.error().rfind("can't create log dir: ", 0), 0u) << blocked.error();

  // The blocking file is removed first, so this second case fails at open rather than at folder
  // creation.
  std::filesystem::remove(temp_.path() / "state");
  std::filesystem::create_directories(log());  // a folder in place of the file
  auto unopenable = append_log_in(folder(), "T", "info", "m");
  ASSERT_FALSE(unopenable.ok());
  EXPECT_EQ(unopenable.error().rfind("can't open log: ", 0), 0u) << unopenable.error();
}

}  // namespace
}  // namespace pelmora::applog
