/*
 * Tests canonicalize_path through a symlinked folder with dot segments and on a missing file, and
 * utf8_lossy on valid, invalid, surrogate and truncated input.
 */
#include <gtest/gtest.h>

#include "localfile/localfile_commands.h"
#include "localfile/utf8_lossy.h"
#include "testing/temp_dir.h"

namespace pelmora::localfile {
namespace {

TEST(CanonicalizePath, ResolvesLinksAndDotsAndFailsMissingPaths) {
  testing::TempDir temp;
  // The temp path is made canonical so the expected value matches realpath even when the temp
  // folder itself sits behind a link.
  const auto real = std::filesystem::canonical(temp.path()) / "notes";
  std::filesystem::create_directories(real / "inner");
  std::filesystem::create_symlink(real, temp.path() / "link");

  auto through_link = canonicalize_path((temp.path() / "link" / "inner" / ".." / "inner").string());
  ASSERT_TRUE(through_link.ok()) << through_link.error();
  EXPECT_EQ(*through_link, (real / "inner").string());

  const std::string missing = (temp.path() / "nowhere.md").string();
  auto failed = canonicalize_path(missing);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "no file or folder at " + missing);
}

TEST(Utf8Lossy, ReplacesEachInvalidSequence) {
  EXPECT_EQ(utf8_lossy("plain"), "plain");
  EXPECT_EQ(utf8_lossy("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(utf8_lossy("a\xFF"
                       "b"),
            "a\xEF\xBF\xBD"
            "b");
  // Each of the three surrogate bytes is replaced on its own, giving three U+FFFD, and the
  // cut-short pair gives two.
  EXPECT_EQ(utf8_lossy("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
  EXPECT_EQ(utf8_lossy("\xE2\x82"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // cut short
}

}  // namespace
}  // namespace pelmora::localfile
