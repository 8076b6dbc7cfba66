/*
 * Checks the built permission table's contents, that find_grants applies grants by identifier,
 * window label and call context, and how glob_matches treats stars, question marks and whole
 * texts.
 */
#include "config/permission_table.h"

#include <gtest/gtest.h>

#include <set>

namespace pelmora::config {
namespace {

// A function-local static builds the table once, on first use, and every test reads that same
// instance.
const PermissionTable& table() {
  static const PermissionTable built = build_permission_table();
  return built;
}

TEST(PermissionTable, GrantsEveryServiceCommandToTheMainWindowOnly) {
  std::set<std::string> services;
  for (const auto& [identifier, grants] : table().granted) {
    ASSERT_EQ(identifier.rfind("service:", 0), 0u) << identifier;
    const auto bar = identifier.find('|');
    ASSERT_NE(bar, std::string::npos) << identifier;
    // 8 is the length of "service:", so the substring is the service name between the prefix and
    // the "|".
    services.insert(identifier.substr(8, bar - 8));
    ASSERT_EQ(grants.size(), 1u) << identifier;
    const CommandGrant& grant = grants.front();
    EXPECT_TRUE(grant.call_context.local) << identifier;
    EXPECT_EQ(grant.window_patterns, std::vector<std::string>{"main"}) << identifier;
    EXPECT_TRUE(grant.webview_patterns.empty()) << identifier;
    if (identifier == "service:opener|open_path") {
      EXPECT_EQ(grant.scope_number, std::optional<std::uint64_t>(1));
    } else {
      EXPECT_FALSE(grant.scope_number.has_value()) << identifier;
    }
  }
  // 117 is the sum of the per-service command counts in granted_commands, for example 22 for menu
  // and 29 for window; a repeated command would count once, as one map key.
  EXPECT_EQ(table().granted.size(), 117u);
  EXPECT_EQ(services, (std::set<std::string>{"app", "dialog", "event", "fs", "image", "menu", "opener", "path",
                                             "process", "resources", "tray", "updater", "webview", "window"}));
  EXPECT_TRUE(table().refused.empty());
  EXPECT_FALSE(table().checks_own_commands);
}

TEST(PermissionTable, LeavesDangerousCommandsUngranted) {
  for (const char* identifier :
       {"service:fs|write_file", "service:fs|open", "service:fs|stat", "service:fs|watch", "service:window|destroy",
        "service:window|close", "service:window|set_size", "service:dialog|confirm", "service:shell|execute",
        "service:global-shortcut|register", "append_log"}) {
    // "append_log" is a bare own-command name, which the table never holds, so it is as absent as
    // the ungranted service commands.
    EXPECT_EQ(table().granted.count(identifier), 0u) << identifier;
  }
}

TEST(PermissionTable, ScopesBoundFilesToTheHomeAndTheOpenerToFourSchemes) {
  // at throws when the scope is absent, so the test fails instead of reading a nonexistent entry.
  const auto& opener_path = table().command_scopes.at(1);
  EXPECT_EQ(opener_path.allow_entries, (std::vector<Json>{Json{{"path", "$HOME/**"}}}));
  const auto& fs = table().service_scopes.at("fs");
  EXPECT_EQ(fs.allow_entries.front(), (Json{{"path", "$HOME/**"}}));
  EXPECT_TRUE(fs.deny_entries.empty());
  const auto& opener = table().service_scopes.at("opener");
  EXPECT_EQ(opener.allow_entries, (std::vector<Json>{Json{{"url", "mailto:*"}}, Json{{"url", "tel:*"}},
                                                     Json{{"url", "http://*"}}, Json{{"url", "https://*"}}}));
  EXPECT_EQ(table().service_scopes.size(), 2u);
}

struct GrantCase {
  const char* name;
  const char* identifier;
  const char* window;
  const char* webview;
  bool local;
  std::size_t grants;
};

class FindGrants : public ::testing::TestWithParam<GrantCase> {};

TEST_P(FindGrants, MatchesIdentifierLabelsAndContext) {
  const GrantCase& c = GetParam();
  // Every grant is local, so only RemotePage, with local false, loses its grant through the
  // context check; the page URL is never compared.
  const auto found =
      find_grants(table(), c.identifier, c.window, c.webview, CallOrigin{c.local, "https://example.com/"});
  EXPECT_EQ(found.size(), c.grants);
}

// The last argument names each instantiated case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindGrants,
    ::testing::Values(GrantCase{"MainWindow", "service:fs|read_text_file", "main", "main", true, 1},
                      GrantCase{"MainWindowAnyWebview", "service:fs|read_text_file", "main", "other", true, 1},
                      GrantCase{"OtherWindow", "service:fs|read_text_file", "settings", "settings", true, 0},
                      GrantCase{"LabelIsMatchedWhole", "service:fs|read_text_file", "main2", "", true, 0},
                      GrantCase{"RemotePage", "service:fs|read_text_file", "main", "main", false, 0},
                      GrantCase{"UngrantedCommand", "service:fs|write_file", "main", "main", true, 0},
                      GrantCase{"OwnCommandIsNotInTheTable", "append_log", "main", "main", true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlobMatches, StarsAndQuestionMarksCoverWholeTexts) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // "*.md" against "a.md.txt" fails because a match must reach the text's end; in "a*b*c" against
  // "aXbYbZc" the second star takes "YbZ".
  for (const Case& c :
       {Case{"main", "main", true}, Case{"main", "mainx", false}, Case{"ma*", "main", true}, Case{"*", "", true},
        Case{"m?in", "main", true}, Case{"https://*", "https://a/b?c", true}, Case{"https://*", "http://a", false},
        Case{"*.md", "a.md.txt", false}, Case{"a*b*c", "aXbYbZc", true}}) {
    EXPECT_EQ(glob_matches(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
  }
}

}  // namespace
}  // namespace pelmora::config
