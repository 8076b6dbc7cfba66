/*
 * Checks the opener's two tests and the service around them. URL cases run against a fixed pattern
 * list, and path cases run against a temporary home holding a file, a hidden folder and a link to
 * a folder outside. The service is driven with a launcher that only records the URIs it is given.
 */
#include "lib/services/opener_service.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

// The only patterns the URL cases are checked against.
const std::vector<std::string> kUrlPatterns{"mailto:*", "tel:*", "http://*", "https://*"};

struct UrlCase {
  const char* url;
  const char* program;  // null: the call names none
  const char* refusal;  // null: the URL passes
};

TEST(OpenUrl, OpensWebMailAndTelephoneAddressesOnly) {
  // The file, javascript and custom-scheme URLs match no pattern, and "https:" lacks the "//" that
  // the https pattern requires. The last case names a program and is refused even though its URL
  // matches.
  for (const UrlCase& c : {
           UrlCase{"https://example.com/a?b=c#d", nullptr, nullptr},
           UrlCase{"http://192.168.1.10:8080/", nullptr, nullptr},
           UrlCase{"mailto:someone@example.com?subject=Hi", nullptr, nullptr},
           UrlCase{"tel:+44 20 7946 0000", nullptr, nullptr},
           UrlCase{"file:///etc/passwd", nullptr, "Not allowed to open url file:///etc/passwd"},
           UrlCase{"pelmora://sync/join?code=ABCD", nullptr, "Not allowed to open url pelmora://sync/join?code=ABCD"},
           UrlCase{"javascript:alert(1)", nullptr, "Not allowed to open url javascript:alert(1)"},
           UrlCase{"https:", nullptr, "Not allowed to open url https:"},
           UrlCase{"https://example.com/", "firefox", "Not allowed to open url https://example.com/ with firefox"},
       }) {
    // A null program becomes an empty optional, as for a call without "with".
    const auto program = c.program ? std::optional<std::string>(c.program) : std::nullopt;
    const Status answer = check_open_url(c.url, program, kUrlPatterns);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(answer.ok()) << c.url << ": " << answer.error();
    } else {
      ASSERT_FALSE(answer.ok()) << c.url;
      EXPECT_EQ(answer.error(), c.refusal);
    }
  }
}

TEST(OpenPath, OpensFoldersBelowTheHomeFolderOnly) {
  testing::TempDir root;
  const fs::path base = fs::canonical(root.path());
  const fs::path home = base / "home";
  testing::write_file(home / "Orvel/Projects/plan.md", "plan");
  testing::write_file(home / ".config/x", "x");
  testing::write_file(base / "elsewhere/note.md", "n");
  // linked-out sits inside home but leads to elsewhere, which is outside it.
  fs::create_directory_symlink(base / "elsewhere", home / "linked-out");
  const PathVariables variables{home, {}};

  struct PathCase {
    std::string path;
    bool opens;
  };
  for (const PathCase& c : {
           PathCase{(home / "Orvel/Projects").string(), true},
           PathCase{(home / "Orvel").string(), true},
           PathCase{(home / "Orvel/Projects/plan.md").string(), false},  // a file, not a folder
           PathCase{(home / "Orvel/Missing").string(), false},
           PathCase{home.string(), false},
           PathCase{(home / ".config").string(), false},
           PathCase{(home / "linked-out").string(), false},
           PathCase{(base / "elsewhere").string(), false},
           PathCase{(home / "Orvel/../Orvel").string(), false},
       }) {
    const auto answer = check_open_path(c.path, std::nullopt, {"$HOME/**"}, {}, variables);
    if (c.opens) {
      EXPECT_TRUE(answer.ok()) << c.path << ": " << answer.error();
    } else {
      ASSERT_FALSE(answer.ok()) << c.path;
      EXPECT_EQ(answer.error(), "Not allowed to open path " + c.path);
    }
  }
  // Naming a program refuses even an allowed folder, and the sentence names that program.
  const auto with_program = check_open_path((home / "Orvel").string(), "nautilus", {"$HOME/**"}, {}, variables);
  ASSERT_FALSE(with_program.ok());
  EXPECT_EQ(with_program.error(), "Not allowed to open path " + (home / "Orvel").string() + " with nautilus");
}

TEST(OpenerService, LaunchesWhatPassedAndNothingElse) {
  std::vector<std::string> launched;
  OpenerService opener(PathVariables{}, [&launched](const std::string& uri) {
    launched.push_back(uri);
    return ok_status();
  });
  // Allows https URLs only, with an empty deny list.
  JoinedScope scope{{Json{{"url", "https://*"}}}, {}};
  // Each respond overwrites answer, so each check sees the latest call's result.
  Result<Json> answer = Json(nullptr);
  auto respond = [&answer](Result<Json> result) { answer = std::move(result); };
  ASSERT_TRUE(opener.handle(ServiceCall{"open_url", Json{{"url", "https://example.com/"}}, scope}, respond));
  EXPECT_TRUE(answer.ok());
  // tel is missing from this scope, so it is refused and nothing is launched.
  ASSERT_TRUE(opener.handle(ServiceCall{"open_url", Json{{"url", "tel:123"}}, scope}, respond));
  EXPECT_FALSE(answer.ok());
  // An unknown command is not handled, leaving it to other services.
  EXPECT_FALSE(opener.handle(ServiceCall{"reveal_item_in_dir", Json::object(), scope}, respond));
  // Only the first URL reached the launcher.
  EXPECT_EQ(launched, std::vector<std::string>{"https://example.com/"});
}

}  // namespace
}  // namespace pelmora::services
