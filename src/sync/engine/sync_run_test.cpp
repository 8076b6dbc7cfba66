// Whole sync runs of two devices against the sync fake. The scenario rows
// are in sync_run_push_test.cpp and sync_run_pull_test.cpp; this body runs
// each of them.
#include "sync/engine/sync_run.h"

#include <gtest/gtest.h>

#include "testing/sync_scenario.h"

namespace pelmora::sync::engine {
namespace {

using namespace pelmora::testing;

// Each scenario row builds a world of two devices, lets one of them sync once, then checks the
// report's four counts, its error prefixes and the actor's files against what the row expects.
TEST_P(SyncRunScenario, ReportAndNotebook) {
  const Scenario& scenario = GetParam();
  SyncWorld world;
  scenario.arrange(world);
  // If arrange hit a fatal assertion inside a helper, the world is only half built, so the run
  // stops here instead of syncing it.
  if (HasFatalFailure()) return;
  // Any actor letter other than 'A' picks device B.
  SyncDevice& actor = scenario.actor == 'A' ? world.a() : world.b();

  auto report = actor.sync_now();
  // The counts are read only from a successful report; on failure this stops the test and prints
  // the run's error.
  ASSERT_TRUE(report.ok()) << report.error();
  EXPECT_EQ(report->pushed, scenario.counts.pushed) << "pushed";
  EXPECT_EQ(report->pulled, scenario.counts.pulled) << "pulled";
  EXPECT_EQ(report->deleted, scenario.counts.deleted) << "deleted";
  EXPECT_EQ(report->conflicts, scenario.counts.conflicts) << "conflicts";
  // The expected errors come from the world, so a row can name paths or ids that exist only after
  // arrange.
  const auto errors = scenario.errors(world);
  // The sizes must match before the loop indexes both lists. Each reported error only has to start
  // with the expected text, so trailing detail may vary.
  ASSERT_EQ(report->errors.size(), errors.size()) << (report->errors.empty() ? "" : report->errors.front());
  for (std::size_t i = 0; i < errors.size(); ++i)
    EXPECT_TRUE(report->errors[i].starts_with(errors[i])) << report->errors[i];
  EXPECT_EQ(actor.files(), scenario.files(world));
  // The row's own extra check runs last, after the files are compared.
  if (scenario.check) scenario.check(world);
}

// Runs that cannot complete fail with one sentence and answer no report.
TEST(SyncRunFailure, UnreadableFeedAndUnsavableStateEndTheRun) {
  // This entry has every field but size, so decoding a page that holds it must fail.
  const std::string entry_without_size = R"({"blob_id":"ab","rev":1,"seq":1,"deleted":false})";
  struct Case {
    std::string name;
    Json fault;
    std::string error_contains;
  };
  const Case cases[] = {
      {"page without seq", {{"status", 200}, {"body", {{"changes", Json::array()}}}}, "error decoding response body"},
      {"page without changes", {{"status", 200}, {"body", {{"seq", 1}}}}, "error decoding response body"},
      {"entry without size",
       {{"status", 200}, {"body", {{"seq", 1}, {"changes", Json::array({Json::parse(entry_without_size)})}}}},
       "error decoding response body"},
      {"refused",
       {{"status", 401}, {"body", {{"error", "invalid device token"}}}},
       "invalid device token (401 Unauthorized)"},
      {"stalled", {{"stall", true}}, "given up"},
      {"dropped", {{"drop", true}}, "/sync/changes"},
  };
  // A fresh world for each case keeps one injected fault from reaching the next case, and every
  // fault targets the changes feed.
  for (const auto& c : cases) {
    SyncWorld world;
    Json fault = c.fault;
    fault["path"] = "/sync/changes";
    world.fake().inject(fault);
    auto report = world.a().sync_now();
    ASSERT_FALSE(report.ok()) << c.name;
    EXPECT_NE(report.error().find(c.error_contains), std::string::npos) << c.name << ": " << report.error();
  }

  // An empty page with only seq and changes must still succeed, which shows that the other page
  // fields are optional.
  SyncWorld world;
  world.fake().inject({{"path", "/sync/changes"}, {"status", 200}, {"body", {{"seq", 0}, {"changes", Json::array()}}}});
  EXPECT_TRUE(world.a().sync_now().ok()) << "a page without more or device_id is a page";

  // A directory now stands where the state file was. The run is then expected to fail with a
  // non-empty sentence.
  std::filesystem::remove(world.a().state_path());
  std::filesystem::create_directories(world.a().state_path());
  auto unsavable = world.a().sync_now();
  ASSERT_FALSE(unsavable.ok());
  EXPECT_FALSE(unsavable.error().empty());
}

}  // namespace
}  // namespace pelmora::sync::engine
