/*
 * Tests the dispatcher through a fixture that answers every call through a promise, so sync and
 * async commands are awaited the same way. The table test checks byte order, name lengths and
 * which entries are synchronous. The parameterised cases check that argument reading rejects
 * exactly the expected key with the "invalid args" sentence, or lets the call through. The
 * remaining tests cover unrecognised names, capability output, log writing, and whether the answer
 * arrives before or after dispatch returns.
 */
#include "lib/dispatcher/dispatch_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <optional>
#include <set>

#include "lib/dispatcher/command_table.h"
#include "lib/startup/managed_states.h"
#include "testing/test_app.h"

namespace pelmora::dispatcher {
namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  // The states are filled in the constructor body: dispatcher_ already holds a pointer to states_
  // by then, and no test has called it yet.
  DispatcherTest() { startup::manage_default_states(states_); }

  // nullopt when the dispatcher did not recognise the name.
  std::optional<Result<Json>> call(std::string_view name, Json args) {
    // Held by shared pointer so the callback, which dispatch may move into a pool task, shares
    // ownership of the promise it fills.
    auto answer = std::make_shared<std::promise<Result<Json>>>();
    auto future = answer->get_future();
    if (!dispatcher_.dispatch(name, std::move(args), [answer](Result<Json> r) { answer->set_value(std::move(r)); })) {
      // An unrecognised name never calls respond, so returning here avoids waiting on a future
      // that would never be set.
      return std::nullopt;
    }
    // Blocks until the answer arrives, whether the command ran inside dispatch or on a pool
    // worker.
    return future.get();
  }

  testing::TestApp app_;
  StateRegistry states_;
  // Two workers: the async-ordering test occupies both to hold back the dispatched task.
  TaskPool pool_{2};
  // Members are declared in this order so app_, states_ and pool_ exist before dispatcher_ takes
  // their addresses.
  Dispatcher dispatcher_{{&app_, &states_}, pool_};
};

TEST_F(DispatcherTest, TableHoldsEveryCommandOnceInByteOrder) {
  auto table = command_table();
  // operator< on string_view compares bytes, the same order the table's lookups rely on.
  ASSERT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const CommandEntry& a, const CommandEntry& b) { return a.name < b.name; }));
  std::set<std::string_view> sync_names;
  for (const auto& entry : table) {
    // Every command name must be 8 to 24 bytes long, both ends inclusive.
    EXPECT_GE(entry.name.size(), 8u) << entry.name;
    EXPECT_LE(entry.name.size(), 24u) << entry.name;
    if (entry.mode == CommandMode::Sync) sync_names.insert(entry.name);
  }
  const std::set<std::string_view> expected_sync{
      "append_log",  "get_capabilities", "default_device_name", "speak_text",      "stop_speaking",
      "is_speaking", "list_voices",      "audio_status",        "start_dictation", "stop_dictation"};
  // Comparing whole sets fails both when a sync command turns async and when an async one turns
  // sync.
  EXPECT_EQ(sync_names, expected_sync);
}

struct ArgumentCase {
  const char* name;
  const char* command;
  const char* args;
  // Empty: the call must get past argument reading (the body may still fail).
  const char* rejected_key;
};

// Prints only the case name in failure output instead of gtest's byte dump of the struct.
void PrintTo(const ArgumentCase& c, std::ostream* out) { *out << c.name; }

class ArgumentRules : public DispatcherTest, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ArgumentRules, ReadsArgumentsByTheTable) {
  const ArgumentCase& c = GetParam();
  auto answer = call(c.command, Json::parse(c.args));
  ASSERT_TRUE(answer.has_value()) << "not recognised";
  const std::string invalid_prefix = "invalid args `";
  // With an empty rejected_key the body may still fail, but the error must not contain the
  // argument-reading prefix anywhere.
  if (std::string(c.rejected_key).empty()) {
    if (!answer->ok()) {
      EXPECT_EQ(answer->error().find(invalid_prefix), std::string::npos) << answer->error();
    }
    return;
  }
  ASSERT_FALSE(answer->ok());
  // rfind at position 0 checks that the error begins with the full sentence, e.g. for days_256 it
  // must start "invalid args `days` for command `get_calendar_events`: ".
  EXPECT_EQ(answer->error().rfind(invalid_prefix + c.rejected_key + "` for command `" + c.command + "`: ", 0), 0u)
      << answer->error();
}

// The days cases mark the accepted range: 0 and 255 pass, while 256, -1, 2.5 and "3" fail. With
// two bad fields, create_calendar_event reports title, the first argument it reads. A raw string
// payload for append_log is rejected on timestamp.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentRules,
    ::testing::Values(
        ArgumentCase{"sync_now_without_args", "sync_now", "{}", "args"},
        ArgumentCase{"sync_now_args_missing_field", "sync_now",
                     R"({"args":{"apiBase":"x","deviceToken":"","orvelHome":"/h","starterHashes":[]}})", "args"},
        ArgumentCase{"sync_now_without_starter_hashes", "sync_now",
                     R"({"args":{"apiBase":"x","deviceToken":"","orvelHome":"/h","deviceName":"d"}})", ""},
        ArgumentCase{
            "sync_now_hash_not_text", "sync_now",
            R"({"args":{"apiBase":"x","deviceToken":"","orvelHome":"/h","deviceName":"d","starterHashes":[1]}})",
            "args"},
        ArgumentCase{"sync_status_ignores_injected_keys", "sync_status", R"({"app":1,"runtime":"x"})", ""},
        ArgumentCase{"speak_text_only_text", "speak_text", R"({"text":"hi"})", ""},
        ArgumentCase{"speak_text_voice_null", "speak_text", R"({"text":"hi","voiceId":null})", ""},
        ArgumentCase{"speak_text_text_number", "speak_text", R"({"text":5})", "text"},
        ArgumentCase{"speak_text_voice_number", "speak_text", R"({"text":"hi","voiceId":3})", "voiceId"},
        ArgumentCase{"days_zero", "get_calendar_events", R"({"days":0})", ""},
        ArgumentCase{"days_255", "get_calendar_events", R"({"days":255})", ""},
        ArgumentCase{"days_256", "get_calendar_events", R"({"days":256})", "days"},
        ArgumentCase{"days_negative", "get_calendar_events", R"({"days":-1})", "days"},
        ArgumentCase{"days_fraction", "get_calendar_events", R"({"days":2.5})", "days"},
        ArgumentCase{"days_text", "get_calendar_events", R"({"days":"3"})", "days"},
        ArgumentCase{"labels_missing", "create_github_issue", R"({"repo":"a/b","title":"t","body":"b"})", "labels"},
        ArgumentCase{"labels_empty", "create_github_issue", R"({"repo":"a/b","title":"t","body":"b","labels":[]})", ""},
        ArgumentCase{"labels_not_list", "create_github_issue",
                     R"({"repo":"a/b","title":"t","body":"b","labels":"bug"})", "labels"},
        ArgumentCase{"first_bad_argument_wins", "create_calendar_event", R"({"title":1,"start":2})", "title"},
        ArgumentCase{"calendar_optional", "create_calendar_event", R"({"title":"t","start":"s","end":"e"})", ""},
        ArgumentCase{"due_optional", "create_reminder", R"({"title":"t"})", ""},
        ArgumentCase{
            "forget_needs_pubkey", "sync_roster_forget",
            R"({"args":{"apiBase":"x","deviceToken":"","orvelHome":"/h","deviceName":"d","starterHashes":[]}})",
            "pubkey"},
        ArgumentCase{"raw_payload", "append_log", R"("bytes")", "timestamp"},
        ArgumentCase{"canonicalize_without_path", "canonicalize_path", "{}", "path"}),
    [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

TEST_F(DispatcherTest, UnknownNamesAreNotRecognised) {
  for (const char* name :
       {"Sync_now", "sync_now ", "sync_nowx", "sync", "a_name_that_is_far_too_long_to_be_any", "", "SYNC_STATUS"}) {
    // Names differing only by case, by a trailing space or extra letters, a prefix, an over-long
    // name and the empty name must all go unrecognised.
    EXPECT_FALSE(call(name, Json::object()).has_value()) << name;
  }
  EXPECT_EQ(command_not_found("Sync_now"), "Command Sync_now not found");
}

TEST_F(DispatcherTest, CapabilitiesIgnoreKeysTheyDoNotRead) {
  auto plain = call("get_capabilities", Json::object());
  auto with_os = call("get_capabilities", Json::parse(R"({"os":"macos","sync":false})"));
  ASSERT_TRUE(plain && plain->ok());
  ASSERT_TRUE(with_os && with_os->ok());
  // Extra keys such as os and sync in the arguments must not change the answer.
  EXPECT_EQ(**plain, **with_os);
  std::vector<std::string> keys;
  for (const auto& item : (*plain)->items()) keys.push_back(item.key());
  // The test expects these keys in exactly this order, not just this set.
  EXPECT_EQ(keys, (std::vector<std::string>{"appleSources", "dictation", "speech", "sync", "os"}));
  // The os field reads "other" even when the caller passes "macos", since the two answers must be
  // equal.
  EXPECT_EQ((**plain)["os"], "other");
}

TEST_F(DispatcherTest, AppendLogWithoutMessageWritesNothing) {
  auto answer = call("append_log", Json::parse(R"({"timestamp":"t","level":"info"})"));
  ASSERT_TRUE(answer && !answer->ok());
  EXPECT_NE(answer->error().find("`message`"), std::string::npos);
  // A call rejected on its arguments must not even create the log directory.
  EXPECT_FALSE(std::filesystem::exists(*app_.log_dir()));

  auto written = call("append_log", Json::parse(R"({"timestamp":"t","level":"info","message":"m"})"));
  ASSERT_TRUE(written && written->ok());
  EXPECT_TRUE((*written)->is_null());
  // The line written is the timestamp, the level in brackets and the message, ended by a newline.
  EXPECT_EQ(testing::read_file(*app_.log_dir() / "pelmora.log"), "t [info] m\n");
}

TEST_F(DispatcherTest, AsyncRejectionArrivesAfterDispatchReturned) {
  // Hold the only two workers so the task cannot run before dispatch returns.
  std::promise<void> release;
  auto gate = release.get_future().share();
  // Both workers block on the shared gate, so the dispatched task queues behind them until
  // release.
  pool_.spawn([gate] { gate.wait(); });
  pool_.spawn([gate] { gate.wait(); });

  auto answer = std::make_shared<std::promise<Result<Json>>>();
  auto future = answer->get_future();
  const bool recognised =
      dispatcher_.dispatch("sync_now", Json::object(), [answer](Result<Json> r) { answer->set_value(std::move(r)); });
  EXPECT_TRUE(recognised);
  // A zero wait that times out shows the answer was not given during dispatch.
  EXPECT_EQ(future.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  release.set_value();
  const Result<Json> result = future.get();
  ASSERT_FALSE(result.ok());
  // Empty arguments for sync_now are rejected inside the task, and the error names the args key.
  EXPECT_NE(result.error().find("`args`"), std::string::npos);
}

TEST_F(DispatcherTest, SyncCommandAnswersInsideTheCall) {
  bool answered = false;
  // Capturing by reference works here only because a sync command answers before dispatch returns.
  EXPECT_TRUE(dispatcher_.dispatch("default_device_name", Json::object(), [&](Result<Json> r) {
    answered = true;
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r->is_string());
    EXPECT_FALSE(r->get<std::string>().empty());
  }));
  EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace pelmora::dispatcher
