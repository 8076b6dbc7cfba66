// Scenarios of the pull side of a sync run: the change feed and its pages,
// pulled files and deletions, refused paths, and the first pull.
#include <gtest/gtest.h>

#include "testing/sync_scenario.h"

namespace pelmora::sync::engine {
namespace {

using namespace pelmora::testing;

// Each scenario gives a name, a setup, the device whose run is checked, its four expected counts
// (pushed, pulled, deleted, conflicts, as the cases bear out), the expected errors, that device's
// expected files and extra checks, or nullptr.
const Scenario kPullScenarios[] = {
    {"OwnChangesCostNoBlobRead",
     [](SyncWorld& w) {
       w.a().write("a.md", "x");
       // The mark comes after the setup, so only the requests of the checked run are compared
       // below.
       w.mark_requests();
     },
     'A',
     {1, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"a.md", "x"}};
     },
     [](SyncWorld& w) {
       // A's run is its first, so it pushes and then reads the feed. The feed brings back A's own
       // write, yet no GET of the blob follows.
       EXPECT_EQ(methods_and_paths(w.requests_since_mark()),
                 (std::vector<std::string>{"PUT /sync/blobs/" + w.blob_id("a.md"), "GET /sync/changes"}));
       EXPECT_TRUE(w.a().state().device_id.has_value());
       // One write on the service, so the cursor stands after change 1.
       EXPECT_EQ(w.a().state().cursor, 1u);
     }},

    {"PagesAreReadFromTheCursor",
     [](SyncWorld& w) {
       // Pages of two, over five notes, force the feed to be read in several pages.
       w.fake().configure({{"pageSize", 2}});
       for (char c = 'a'; c <= 'e'; ++c) w.a().write(std::string(1, c) + ".md", std::string(1, c));
       // A pushes all five in one run, so B sees changes 1 to 5.
       sync_ok(w.a());
       w.mark_requests();
     },
     'B',
     {0, 5, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"a.md", "a"}, {"b.md", "b"}, {"c.md", "c"}, {"d.md", "d"}, {"e.md", "e"}};
     },
     [](SyncWorld& w) {
       std::vector<std::string> since;
       for (const auto& request : w.requests_since_mark()) {
         if (request["path"] == "/sync/changes") since.push_back(request["query"]["since"]);
       }
       // B's first pull asks from 0, 2 and 4 as each page moves the cursor on. The request from 5
       // is the pull after the push phase.
       EXPECT_EQ(since, (std::vector<std::string>{"0", "2", "4", "5"}));
     }},

    {"DeletionOfAnUntrackedBlobIsPassedOver",
     [](SyncWorld& w) { ASSERT_TRUE(w.a().api().put_tombstone(w.blob_id("never.md"), 0).ok()); },
     'B',
     {0, 0, 0, 0},
     no_errors,
     [](SyncWorld&) { return Files{}; },
     [](SyncWorld& w) { EXPECT_EQ(w.b().state().cursor, 1u); }},

    // Headers that name no safe notebook path, or another path than their
    // blob's, are never written and never reported.
    {"UnsafeOrMisnamedPulledPathsAreRefused",
     [](SyncWorld& w) {
       // Each path is both the header's path and the blob's path, so only the path itself is at
       // fault.
       for (const std::string path : {".orvel/devices", "../escape.md", "/abs.md", "a\\b.md", "a//b.md", "dir/",
                                      "Sources/x.md", "Sources", "bell\x07.md", "Journal/.hidden.md"}) {
         put_sealed(w, path, path, "bad");
       }
       // A sound path, but the blob and the header name different ones.
       put_sealed(w, "moved.md", "other.md", "moved");
     },
     'B',
     {0, 0, 0, 0},
     no_errors,
     [](SyncWorld&) { return Files{}; },
     [](SyncWorld& w) {
       // All eleven changes are passed over, yet the cursor still moves past them and no entry is
       // made.
       EXPECT_EQ(w.b().state().cursor, 11u);
       EXPECT_TRUE(w.b().state().files.empty());
     }},

    {"MissingLocalFileIsWritten",
     [](SyncWorld& w) {
       w.a().write("Projects/plan.md", "plan");
       // Written on the service as revision 1, which B then records.
       sync_ok(w.a());
     },
     'B',
     {0, 1, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"Projects/plan.md", "plan"}};
     },
     [](SyncWorld& w) { EXPECT_EQ(w.b().state().files.at("Projects/plan.md").rev, 1u); }},

    {"EqualLocalContentIsOnlyRecorded",
     [](SyncWorld& w) {
       w.a().write("a.md", "same");
       sync_ok(w.a());
       // B holds the same bytes with its own, later time; nothing is pulled or pushed, but the
       // entry takes B's time and the service revision.
       w.b().write("a.md", "same", T0 + 5000);
     },
     'B',
     {0, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"a.md", "same"}};
     },
     [](SyncWorld& w) {
       EXPECT_EQ(w.b().state().files.at("a.md").mtime_ms, T0 + 5000);
       EXPECT_EQ(w.b().state().files.at("a.md").rev, 1u);
     }},

    {"FirstPullKeepsADifferingLocalNoteAsACopy",
     [](SyncWorld& w) {
       w.a().write("a.md", "service");
       sync_ok(w.a());
       // B has never synced, so this is the first pull with an untracked local note that differs.
       w.b().write("a.md", "local");
     },
     'B',
     {1, 1, 0, 1},
     no_errors,
     [](SyncWorld& w) {
       // The service version takes the name. B's version goes to a copy labelled with B's device
       // name, which the pull counts as a conflict and the push then writes.
       return Files{{"a.md", "service"}, {copy_of(w, "a.md", "Laptop"), "local"}};
     },
     [](SyncWorld& w) { EXPECT_TRUE(w.b().state().first_sync_done); }},

    {"FirstPullReplacesAnUntouchedStarterNote",
     [](SyncWorld& w) {
       w.a().write("Journal/welcome.md", "# Welcome\nupdated: 2025-03-07\nWrite here.");
       sync_ok(w.a());
       // Differs from the starter in line endings, leading spaces, a trailing newline and the
       // "updated:" line. The expected files show that none of this counts as a user edit.
       w.b().write("Journal/welcome.md", "# Welcome\r\n  updated: 2024-01-01\r\nWrite here.\n");
       // The starter digest is of the text without the "updated:" line.
       w.b().starter_hashes = {starter_hash("# Welcome\nWrite here.")};
     },
     'B',
     {0, 1, 0, 0},
     no_errors,
     [](SyncWorld&) {
       // Only a pull is counted: no copy is made and no conflict is counted.
       return Files{{"Journal/welcome.md", "# Welcome\nupdated: 2025-03-07\nWrite here."}};
     },
     nullptr},

    {"FirstPullKeepsADifferingLocalConflictCopy",
     [](SyncWorld& w) {
       const std::string copy = "n (conflict \xE2\x80\x94 other device, 2025-01-01 0000).md";
       w.a().write(copy, "service");
       sync_ok(w.a());
       // The local file already has a conflict-copy name.
       w.b().write(copy, "local");
     },
     'B',
     {1, 1, 0, 1},
     no_errors,
     [](SyncWorld&) {
       // The local version becomes a numbered sibling, not a copy of a copy.
       return Files{{"n (conflict \xE2\x80\x94 other device, 2025-01-01 0000).md", "service"},
                    {"n (conflict \xE2\x80\x94 other device, 2025-01-01 0000) 2.md", "local"}};
     },
     nullptr},

    {"LaterUntrackedLocalNoteIsSettledByThePush",
     [](SyncWorld& w) {
       // B's first sync is done before A writes, so B's later run is not the first pull.
       sync_ok(w.b());
       w.a().write("a.md", "service", T0 + 2000);
       sync_ok(w.a());
       // B's local version is older than the service version.
       w.b().write("a.md", "local", T0 + 1000);
     },
     'B',
     {1, 0, 0, 1},
     no_errors,
     [](SyncWorld& w) {
       // The newer service version keeps the name even though pulled stays 0; B's version survives
       // as a copy.
       return Files{{"a.md", "service"}, {copy_of(w, "a.md", "Laptop"), "local"}};
     },
     nullptr},

    // The pull stops at a blob it cannot fetch and keeps its cursor before
    // it; a first pull that stopped pushes nothing and comes again.
    {"UnfetchableBlobStopsThePullBeforeIt",
     [](SyncWorld& w) {
       for (const char* name : {"a.md", "b.md", "c.md"}) {
         w.a().write(name, name);
         // One sync per note gives three feed changes, in the order a, b, c.
         sync_ok(w.a());
       }
       w.b().write("mine.md", "not pushed yet");
       // Only the fetch of b.md fails.
       w.fake().inject({{"method", "GET"},
                        {"path", "/sync/blobs/" + w.blob_id("b.md")},
                        {"status", 502},
                        {"body", "<html>Bad gateway</html>"}});
     },
     'B',
     {0, 1, 0, 0},
     [](SyncWorld& w) {
       return std::vector<std::string>{"pull " + w.blob_id("b.md") + ": request failed (502 Bad Gateway)"};
     },
     [](SyncWorld&) {
       // a.md arrived before the failure. mine.md stays local and unpushed, because the first pull
       // stopped.
       return Files{{"a.md", "a.md"}, {"mine.md", "not pushed yet"}};
     },
     [](SyncWorld& w) {
       // The cursor stays after change 1, so b.md is fetched again next time.
       EXPECT_EQ(w.b().state().cursor, 1u);
       EXPECT_FALSE(w.b().state().first_sync_done);
       auto again = w.b().sync_now();
       ASSERT_TRUE(again.ok());
       // The second run fetches b.md and c.md, then pushes mine.md, leaving four files.
       EXPECT_EQ(again->pulled, 2u);
       EXPECT_EQ(again->pushed, 1u);
       EXPECT_EQ(w.b().files().size(), 4u);
     }},

    {"PageThatPromisesMoreButBringsNothingEndsThePull",
     [](SyncWorld& w) {
       w.fake().inject({{"method", "GET"},
                        {"path", "/sync/changes"},
                        {"times", 50},
                        {"status", 200},
                        {"body", {{"seq", 0}, {"more", true}, {"changes", Json::array()}}}});
       // One request in all shows that the empty page was not followed up.
       w.mark_requests();
     },
     'A',
     {0, 0, 0, 0},
     no_errors,
     [](SyncWorld&) { return Files{}; },
     [](SyncWorld& w) { EXPECT_EQ(w.requests_since_mark().size(), 1u); }},

    {"RestoredDevicePullsBeforeItPushes",
     [](SyncWorld& w) {
       // B has no saved state, so its run starts with a pull even though it has a file to push.
       w.b().write("x.md", "x");
       w.mark_requests();
     },
     'B',
     {1, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"x.md", "x"}};
     },
     [](SyncWorld& w) {
       // The order is pull, push, pull: the push waits until the first pull has read the feed.
       EXPECT_EQ(methods_and_paths(w.requests_since_mark()),
                 (std::vector<std::string>{"GET /sync/changes", "PUT /sync/blobs/" + w.blob_id("x.md"),
                                           "GET /sync/changes"}));
       EXPECT_TRUE(w.b().state().first_sync_done);
     }},
};

// Each case becomes one test, named by scenario_name.
INSTANTIATE_TEST_SUITE_P(Pull, SyncRunScenario, ::testing::ValuesIn(kPullScenarios), scenario_name);

}  // namespace
}  // namespace pelmora::sync::engine
