/*
 * Runs check_reach over a real temporary tree through a table of named cases, each giving a path
 * and its expected outcome. Every parameterized test builds its own fixture, so the allowances and
 * rules start fresh for each case; two further tests cover deny-over-allow and literal patterns.
 */
#include "lib/services/fs_reach.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

// A home folder with notes, hidden files, links that lead out of it and the
// application data folder, beside an outside folder where the user picked
// one folder in a dialog and dropped another on the window.
class ReachFixture {
 public:
  ReachFixture() {
    // Canonical paths are used because the temporary root may itself sit behind a link; otherwise
    // prepared paths would differ from these and no pattern would match.
    home_ = fs::canonical(root_.path()) / "home";
    outside_ = fs::canonical(root_.path()) / "outside";
    testing::write_file(home_ / "Documents/note.md", "note");
    testing::write_file(home_ / ".ssh/config", "Host x");
    testing::write_file(home_ / "Documents/.hidden/x.md", "hidden");
    testing::write_file(home_ / ".local/share/com.brakwin.pelmora/settings.json", "{}");
    testing::write_file(outside_ / "secret.txt", "secret");
    testing::write_file(outside_ / "picked/a.md", "a");
    testing::write_file(outside_ / "picked/sub/b.md", "b");
    testing::write_file(outside_ / "dropped/sub/deep.md", "deep");
    testing::write_file(outside_ / "dropped/.git/config", "git");
    // Links the whole outside folder into home, so H/out/... is inside home by name but prepares
    // to an outside path.
    fs::create_directory_symlink(outside_, home_ / "out");
    fs::create_symlink(outside_ / "secret.txt", home_ / "secret-link");
    fs::create_symlink(home_ / "Documents/note.md", home_ / "Documents/note-link.md");
    // The target does not exist, which makes this the dangling link that prepare_path follows by
    // hand.
    fs::create_symlink(outside_ / "new.txt", home_ / "dangling");
    allowances_.add_folder(outside_ / "picked", false);
    allowances_.add_folder(outside_ / "dropped", true);
    // Allows everything below home plus the application data folder and its contents, with no deny
    // entries.
    rules_ = reach_rules({"$HOME/**", "$APPDATA", "$APPDATA/**"}, {},
                         PathVariables{home_, home_ / ".local/share/com.brakwin.pelmora"});
  }

  // "H" and "O" at the start of a case's path stand for the two folders.
  std::string path(const std::string& text) const {
    // Only the first character is replaced, so "H/" gives the home path with a trailing slash and
    // "H" alone the bare home path.
    if (text.rfind('H', 0) == 0) return home_.string() + text.substr(1);
    if (text.rfind('O', 0) == 0) return outside_.string() + text.substr(1);
    return text;
  }

  Result<fs::path> check(const std::string& text) const { return check_reach(path(text), rules_, &allowances_); }
  ReachRules& rules() { return rules_; }

 private:
  testing::TempDir root_;
  fs::path home_, outside_;
  RunAllowances allowances_;
  ReachRules rules_;
};

struct ReachCase {
  const char* name;
  const char* path;
  // "pass", "forbidden" (refused with "forbidden path: <path>") or "traversal".
  const char* outcome;
};

class ReachTest : public ::testing::TestWithParam<ReachCase> {
 protected:
  ReachFixture fixture_;
};

TEST_P(ReachTest, AllowsOnlyWhatTheScopeAndTheRunReach) {
  const ReachCase& c = GetParam();
  const auto answer = fixture_.check(c.path);
  const std::string outcome = c.outcome;
  if (outcome == "pass") {
    EXPECT_TRUE(answer.ok()) << answer.error();
  } else if (outcome == "traversal") {
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), "cannot traverse directory, rewrite the path without the use of `../`");
  } else {
    // answer->string() is only evaluated on an unexpected success, printing the path that was let
    // through.
    ASSERT_FALSE(answer.ok()) << answer->string();
    // The refusal quotes the path as the caller wrote it, not its prepared form.
    EXPECT_EQ(answer.error(), "forbidden path: " + fixture_.path(c.path));
  }
}

// HomeItself and HiddenFolder are refused although home is allowed; NewNoteInDocuments passes
// because only its existing prefix is resolved; PickedFolderSubfolderFile is refused since the
// picked folder was added without recursion.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReachTest,
    ::testing::Values(ReachCase{"NoteInDocuments", "H/Documents/note.md", "pass"},
                      ReachCase{"NewNoteInDocuments", "H/Documents/new/deeper.md", "pass"},
                      ReachCase{"LinkThatStaysInHome", "H/Documents/note-link.md", "pass"},
                      ReachCase{"HomeItself", "H", "forbidden"}, ReachCase{"HomeWithTrailingSlash", "H/", "forbidden"},
                      ReachCase{"HiddenFolder", "H/.ssh/config", "forbidden"},
                      ReachCase{"HiddenFolderInsideDocuments", "H/Documents/.hidden/x.md", "forbidden"},
                      ReachCase{"NewHiddenFile", "H/Documents/.draft.md", "forbidden"},
                      ReachCase{"ParentComponent", "H/Documents/../Documents/note.md", "traversal"},
                      ReachCase{"LinkOutOfHome", "H/secret-link", "forbidden"},
                      ReachCase{"FileUnderLinkedOutFolder", "H/out/secret.txt", "forbidden"},
                      ReachCase{"NewFileUnderLinkedOutFolder", "H/out/new.md", "forbidden"},
                      ReachCase{"DanglingLinkOutOfHome", "H/dangling", "forbidden"},
                      ReachCase{"OutsideHome", "/etc/passwd", "forbidden"},
                      ReachCase{"RelativePath", "Documents/note.md", "forbidden"},
                      ReachCase{"PickedFolderItself", "O/picked", "pass"},
                      ReachCase{"PickedFolderEntry", "O/picked/a.md", "pass"},
                      ReachCase{"NewEntryOfPickedFolder", "O/picked/new.md", "pass"},
                      ReachCase{"PickedFolderSubfolderFile", "O/picked/sub/b.md", "forbidden"},
                      ReachCase{"DroppedFolderDeepFile", "O/dropped/sub/deep.md", "pass"},
                      ReachCase{"DroppedFolderHiddenEntry", "O/dropped/.git/config", "forbidden"},
                      ReachCase{"OutsideNeitherPickedNorDropped", "O/secret.txt", "forbidden"},
                      ReachCase{"ApplicationDataFolder", "H/.local/share/com.brakwin.pelmora", "pass"},
                      ReachCase{"SettingsFile", "H/.local/share/com.brakwin.pelmora/settings.json", "pass"},
                      ReachCase{"OtherApplicationsData", "H/.local/share/other/data.json", "forbidden"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReachRules, DenyEntriesWinOverAllowEntries) {
  ReachFixture fixture;
  // H/Documents/note.md matches both lists and is refused because deny is checked first; the file
  // one folder deeper matches only the allow entry, since the single * in the deny entry does not
  // reach into a subfolder.
  fixture.rules() = reach_rules({"$HOME/**"}, {"$HOME/Documents/*.md"}, PathVariables{fixture.path("H"), {}});
  EXPECT_FALSE(fixture.check("H/Documents/note.md").ok());
  EXPECT_TRUE(fixture.check("H/Documents/sub/note.md").ok());
}

TEST(PathPattern, LiteralPathsKeepWildcardCharacters) {
  // exactly() takes the path literally, so the * matches only a * character, not arbitrary text.
  const auto pattern = PathPattern::exactly("/data/a*b");
  EXPECT_TRUE(pattern.matches("/data/a*b"));
  EXPECT_FALSE(pattern.matches("/data/aXb"));
}

}  // namespace
}  // namespace pelmora::services
