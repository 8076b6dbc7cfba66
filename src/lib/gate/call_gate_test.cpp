/*
 * Tests the gate against the built permission table, with two recording services registered under
 * fs and opener. Each parameterised case sends one identifier from a given window and page and
 * compares either the answer text or the exact failure sentence. Two further tests confirm that an
 * own command reaches the dispatcher and that a service receives its own scope joined with the
 * scopes of the grants that applied.
 */
#include "lib/gate/call_gate.h"

#include <gtest/gtest.h>

#include <future>

#include "lib/startup/managed_states.h"
#include "testing/test_app.h"

namespace pelmora::gate {
namespace {

// A service that implements the one command it is given and remembers the
// scope its last call carried.
class RecordingService final : public services::Service {
 public:
  explicit RecordingService(std::string command) : command_(std::move(command)) {}
  bool handle(services::ServiceCall call, services::Respond respond) override {
    // Returning false makes the gate answer command-not-found, which is how an unbuilt command
    // appears.
    if (call.command != command_) return false;
    // Only the most recent call's scope is kept; each handled call overwrites it.
    last_scope = call.scope;
    respond(Json("ran " + call.command));
    return true;
  }
  services::JoinedScope last_scope;

 private:
  std::string command_;
};

class CallGateTest : public ::testing::Test {
 protected:
  CallGateTest() {
    startup::manage_default_states(states_);
    registry_.add("fs", fs_);
    registry_.add("opener", opener_);
  }

  // The window and webview labels both take the window argument. The promise can live on the stack
  // because the call waits on its future before returning.
  Result<Json> call(std::string identifier, const std::string& window = "main", std::string page = "pelmora://app/") {
    std::promise<Result<Json>> answer;
    auto future = answer.get_future();
    gate_.check_call(PageCall{std::move(identifier), Json::object(), window, window, std::move(page)},
                     [&answer](Result<Json> result) { answer.set_value(std::move(result)); });
    return future.get();
  }

  testing::TestApp app_;
  StateRegistry states_;
  // A single worker is enough here: the gate tests only call sync own commands and services that
  // answer inline.
  TaskPool pool_{1};
  dispatcher::Dispatcher dispatcher_{{&app_, &states_}, pool_};
  RecordingService fs_{"read_text_file"};
  RecordingService opener_{"open_path"};
  services::ServiceRegistry registry_;
  config::PermissionTable table_ = config::build_permission_table();
  CallGate gate_{table_, dispatcher_, registry_};
};

struct GateCase {
  const char* name;
  const char* identifier;
  const char* window;
  const char* page;
  const char* expected;  // the answer's text, or the failure sentence after "!"
};

class CallGateCases : public CallGateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CallGateCases, AnswersEachCallOnce) {
  const GateCase& c = GetParam();
  const Result<Json> answer = call(c.identifier, c.window, c.page);
  const std::string expected = c.expected;
  // A leading '!' marks an expected failure, and the rest is the exact error text.
  if (expected.front() == '!') {
    ASSERT_FALSE(answer.ok()) << to_json_text(*answer);
    EXPECT_EQ(answer.error(), expected.substr(1));
  } else {
    ASSERT_TRUE(answer.ok()) << answer.error();
    // String answers are compared as plain text and all others by their JSON dump.
    EXPECT_EQ(answer->is_string() ? answer->get<std::string>() : answer->dump(), expected);
  }
}

constexpr const char* kAppPage = "pelmora://app/index.html";
constexpr const char* kWebPage = "https://example.com/";

// A settings window or a web page fails the grant check, even for an own command, since only local
// origins skip the table. The menu and fs|create cases pass the grant check, but the service is
// missing or declines the command, so the answer names only the command.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallGateCases,
    ::testing::Values(
        GateCase{"OwnCommandFromAnotherPage", "default_device_name", "main", kWebPage,
                 "!Command default_device_name not allowed by ACL"},
        GateCase{"UnknownOwnCommand", "no_such_command", "main", kAppPage, "!Command no_such_command not found"},
        GateCase{"GrantedAndBuilt", "service:fs|read_text_file", "main", kAppPage, "ran read_text_file"},
        GateCase{"UngrantedCommand", "service:fs|write_file", "main", kAppPage,
                 "!Command service:fs|write_file not allowed by ACL"},
        GateCase{"UngrantedService", "service:global-shortcut|register", "main", kAppPage,
                 "!Command service:global-shortcut|register not allowed by ACL"},
        GateCase{"WrongWindowLabel", "service:fs|read_text_file", "settings", kAppPage,
                 "!Command service:fs|read_text_file not allowed by ACL"},
        GateCase{"ServiceCommandFromAnotherPage", "service:fs|read_text_file", "main", kWebPage,
                 "!Command service:fs|read_text_file not allowed by ACL"},
        GateCase{"GrantedButServiceUnbuilt", "service:menu|new", "main", kAppPage, "!Command new not found"},
        GateCase{"GrantedButCommandUnbuilt", "service:fs|create", "main", kAppPage, "!Command create not found"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CallGateTest, OwnCommandBypassesTheTable) {
  // The device name differs by machine; only its kind is known here.
  const Result<Json> answer = call("default_device_name");
  ASSERT_TRUE(answer.ok()) << answer.error();
  EXPECT_TRUE(answer->is_string());
}

TEST_F(CallGateTest, ServiceReceivesItsOwnScopeAndTheGrantsScopes) {
  ASSERT_TRUE(call("service:opener|open_path").ok());
  // The exact list checks the url entries and their order as join_scopes adds them for opener.
  EXPECT_EQ(opener_.last_scope.allowed("url"),
            (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
  EXPECT_EQ(opener_.last_scope.allowed("path"), std::vector<std::string>{"$HOME/**"});
  ASSERT_TRUE(call("service:fs|read_text_file").ok());
  EXPECT_EQ(fs_.last_scope.allowed("path").front(), "$HOME/**");
  // Neither fs's own scope nor its grants' scopes add any deny entries.
  EXPECT_TRUE(fs_.last_scope.deny.empty());
}

}  // namespace
}  // namespace pelmora::gate
