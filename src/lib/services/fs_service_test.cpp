/*
 * Tests the file-system commands through run_fs_command, bypassing the pool and the call scope,
 * with reach rules that allow everything below a temporary home folder. The fixture makes
 * home/Documents inside a temporary root and puts outside.txt beside home, where the rules do not
 * reach. Each test drives commands and checks either their answers or the state left on disk.
 */
#include "lib/services/fs_service.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

class FsCommands : public ::testing::Test {
 protected:
  FsCommands() : home_(fs::canonical(root_.path()) / "home") {
    fs::create_directories(home_ / "Documents");
    testing::write_file(fs::canonical(root_.path()) / "outside.txt", "outside");
    rules_ = reach_rules({"$HOME/**"}, {}, PathVariables{home_, {}});
  }

  Result<Json> run(const std::string& command, Json args) {
    return run_fs_command(ServiceCall{command, std::move(args), {}}, rules_, allowances_);
  }
  std::string at(const std::string& relative) const { return (home_ / relative).string(); }

  testing::TempDir root_;
  fs::path home_;
  ReachRules rules_;
  RunAllowances allowances_;
};

TEST_F(FsCommands, WriteReadListMoveCopyAndRemoveNotes) {
  ASSERT_TRUE(run("mkdir", {{"path", at("Documents/Orvel/Journal")}, {"recursive", true}}).ok());
  ASSERT_TRUE(run("write_text_file", {{"path", at("Documents/Orvel/Journal/today.md")}, {"contents", "héllo\n"}}).ok());
  EXPECT_EQ(*run("read_text_file", {{"path", at("Documents/Orvel/Journal/today.md")}}), "héllo\n");
  // The same bytes, answered as base64.
  EXPECT_EQ(*run("read_file", {{"path", at("Documents/Orvel/Journal/today.md")}}), "aMOpbGxvCg==");
  EXPECT_EQ(*run("exists", {{"path", at("Documents/Orvel/Journal/today.md")}}), true);
  EXPECT_EQ(*run("exists", {{"path", at("Documents/Orvel/Journal/none.md")}}), false);

  ASSERT_TRUE(
      run("copy_file", {{"from", at("Documents/Orvel/Journal/today.md")}, {"to", at("Documents/copy.md")}}).ok());
  ASSERT_TRUE(run("rename", {{"from", at("Documents/copy.md")}, {"to", at("Documents/Orvel/moved.md")}}).ok());
  // Entries come back sorted by name, so the folder Journal precedes moved.md.
  const Json listing = *run("read_dir", {{"path", at("Documents/Orvel")}});
  EXPECT_EQ(listing, Json::parse(R"([
    {"name":"Journal","isDirectory":true,"isFile":false,"isSymlink":false},
    {"name":"moved.md","isDirectory":false,"isFile":true,"isSymlink":false}])"));

  // Without "recursive", a folder with entries is not removed. The recursive call then removes the
  // whole tree.
  const auto not_empty = run("remove", {{"path", at("Documents/Orvel")}});
  EXPECT_FALSE(not_empty.ok());
  ASSERT_TRUE(run("remove", {{"path", at("Documents/Orvel")}, {"recursive", true}}).ok());
  EXPECT_FALSE(fs::exists(home_ / "Documents/Orvel"));
}

TEST_F(FsCommands, EveryPathArgumentIsTestedBeforeAnythingHappens) {
  const std::string outside = (fs::canonical(root_.path()) / "outside.txt").string();
  struct Case {
    const char* command;
    Json args;
  };
  // Each case puts outside.txt in one path argument. The rename case sends an allowed folder to
  // it, so the second argument is tested too, and every refusal names the outside path.
  for (const Case& c :
       {Case{"exists", {{"path", outside}}}, Case{"read_text_file", {{"path", outside}}},
        Case{"copy_file", {{"from", outside}, {"to", at("Documents/stolen.txt")}}},
        Case{"rename", {{"from", at("Documents")}, {"to", outside}}}, Case{"remove", {{"path", outside}}}}) {
    const auto answer = run(c.command, c.args);
    ASSERT_FALSE(answer.ok()) << c.command;
    EXPECT_EQ(answer.error(), "forbidden path: " + outside) << c.command;
  }
  // None of the refused calls moved, created or removed anything.
  EXPECT_TRUE(fs::exists(home_ / "Documents"));
  EXPECT_FALSE(fs::exists(home_ / "Documents/stolen.txt"));
  EXPECT_TRUE(fs::exists(fs::canonical(root_.path()) / "outside.txt"));
}

TEST_F(FsCommands, MissingArgumentsAndFailuresAreSentences) {
  // This sentence comes from ServiceArgs when the key is absent.
  EXPECT_EQ(run("read_text_file", Json::object()).error(),
            "invalid args `path` for command `read_text_file`: the key `path` is missing");
  // A missing file inside home passes the reach test and then fails at the open, carrying the
  // system's error text.
  const auto missing = run("read_text_file", {{"path", at("Documents/none.md")}});
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "failed to open " + at("Documents/none.md") + ": No such file or directory");
}

}  // namespace
}  // namespace pelmora::services
