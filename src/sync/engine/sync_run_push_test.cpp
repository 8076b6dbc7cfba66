// Scenarios of the push side of a sync run: the scan, changed and deleted
// files, tombstones, and conflicts settled with copies.
#include <gtest/gtest.h>
#include <unistd.h>

#include "sync/state/state_file.h"
#include "testing/sync_scenario.h"

namespace pelmora::sync::engine {
namespace {

using namespace pelmora::testing;

// Same fields as the pull scenarios. Each setup leaves the world just before the checked device's
// run.
const Scenario kPushScenarios[] = {
    {"NewNoteIsPushed",
     [](SyncWorld& w) { w.a().write("Journal/a.md", "hello"); },
     'A',
     {1, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"Journal/a.md", "hello"}};
     },
     [](SyncWorld& w) {
       // The first write of a blob is revision 1 on the service, and the local entry records the
       // same number.
       EXPECT_EQ(service_rev(w, "Journal/a.md"), 1u);
       EXPECT_EQ(w.a().state().files.at("Journal/a.md").rev, 1u);
     }},

    {"UnchangedNotebookMakesNoBlobRequests",
     [](SyncWorld& w) {
       w.a().write("a.md", "x");
       sync_ok(w.a());
       w.mark_requests();
     },
     'A',
     {0, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"a.md", "x"}};
     },
     [](SyncWorld& w) {
       // The only request is the feed read of the run's pull; the scan found nothing to send.
       EXPECT_EQ(methods_and_paths(w.requests_since_mark()), std::vector<std::string>{"GET /sync/changes"});
     }},

    {"TouchedNoteOnlyRefreshesItsEntry",
     [](SyncWorld& w) {
       w.a().write("a.md", "x", T0);
       sync_ok(w.a());
       // Same bytes with a later time.
       w.a().write("a.md", "x", T0 + 5000);
       w.mark_requests();
     },
     'A',
     {0, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"a.md", "x"}};
     },
     [](SyncWorld& w) {
       EXPECT_FALSE(any_blob_request(w.requests_since_mark()));
       // The entry takes the new time without any blob request being made.
       EXPECT_EQ(w.a().state().files.at("a.md").mtime_ms, T0 + 5000);
     }},

    {"FilesUpToOneMebibyteAreScanned",
     [](SyncWorld& w) {
       // Exactly the limit, so it is scanned and pushed.
       w.a().write("big.md", std::string(1048576, 'x'));
       // One byte over the limit, so it stays local and untracked; pushed is 1.
       w.a().write("bigger.md", std::string(1048577, 'x'));
     },
     'A',
     {1, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"big.md", std::string(1048576, 'x')}, {"bigger.md", std::string(1048577, 'x')}};
     },
     [](SyncWorld& w) {
       EXPECT_EQ(w.a().state().files.count("big.md"), 1u);
       EXPECT_EQ(w.a().state().files.count("bigger.md"), 0u);
     }},

    {"ScanPassesOverSourcesHiddenLinksAndOwnTemporaryFiles",
     [](SyncWorld& w) {
       // Top-level Sources is passed over.
       w.a().write("Sources/calendar.md", "s");
       // Only the top-level folder counts, so this one syncs.
       w.a().write("Projects/Sources/p.md", "p");
       // The name check is case-sensitive, so this one syncs.
       w.a().write("sources/l.md", "l");
       w.a().write(".hidden.md", "h");
       w.a().write(".trash/n.md", "n");
       w.a().write("Journal/a.pelmora-sync-tmp", "half-written");
       // A link to a synced note is still not synced itself.
       ASSERT_EQ(symlink("Projects/Sources/p.md", (w.a().root() / "link.md").c_str()), 0);
     },
     'A',
     {2, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"Sources/calendar.md", "s"}, {"Projects/Sources/p.md", "p"},
                    {"sources/l.md", "l"},        {".hidden.md", "h"},
                    {".trash/n.md", "n"},         {"Journal/a.pelmora-sync-tmp", "half-written"}};
     },
     [](SyncWorld& w) {
       std::vector<std::string> tracked;
       for (const auto& [path, file] : w.a().state().files) tracked.push_back(path);
       // Of the seven names only these two are tracked, listed in the map's sorted order ('P'
       // before 's').
       EXPECT_EQ(tracked, (std::vector<std::string>{"Projects/Sources/p.md", "sources/l.md"}));
     }},

    {"TopLevelFileNamedSourcesIsNotSynced",
     [](SyncWorld& w) {
       // A plain file named Sources at the top is passed over too, while Notes/Sources is pushed.
       w.a().write("Sources", "top");
       w.a().write("Notes/Sources", "deeper");
     },
     'A',
     {1, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"Sources", "top"}, {"Notes/Sources", "deeper"}};
     },
     nullptr},

    {"DeletedNoteSendsATombstone",
     [](SyncWorld& w) {
       w.a().write("a.md", "x");
       sync_ok(w.a());
       // The note disappears after a sync, so the next run sends a tombstone.
       std::filesystem::remove(w.a().root() / "a.md");
     },
     'A',
     {0, 0, 1, 0},
     no_errors,
     [](SyncWorld&) { return Files{}; },
     [](SyncWorld& w) {
       EXPECT_EQ(w.a().state().files.count("a.md"), 0u);
       // The service no longer reports a revision, and A drops its entry.
       EXPECT_EQ(service_rev(w, "a.md"), std::nullopt);
     }},

    {"DeletionReachesTheOtherDevice",
     [](SyncWorld& w) {
       shared_note(w);
       std::filesystem::remove(w.a().root() / "a.md");
       // B pulls A's tombstone, removes its own copy, and counts it as deleted.
       sync_ok(w.a());
     },
     'B',
     {0, 0, 1, 0},
     no_errors,
     [](SyncWorld&) { return Files{}; },
     [](SyncWorld& w) { EXPECT_TRUE(w.b().state().files.empty()); }},

    // B edits a note that A deleted: its push meets the tombstone and
    // writes over it, and the tombstone that then comes through the feed
    // is older than what B holds.
    {"EditOverDeletionSurvivesTheTombstoneInTheFeed",
     [](SyncWorld& w) {
       shared_note(w);
       std::filesystem::remove(w.a().root() / "a.md");
       // A's tombstone is the note's second revision on the service.
       sync_ok(w.a());
       // B's edit is based on the revision before the tombstone.
       w.b().write("a.md", "kept edit", T0 + 9000);
     },
     'B',
     {1, 0, 0, 1},
     no_errors,
     [](SyncWorld&) {
       // B's push is refused once, which is counted as a conflict, and then writes over the
       // tombstone, giving revision 3. The tombstone that later arrives through the feed leaves
       // the file alone.
       return Files{{"a.md", "kept edit"}};
     },
     [](SyncWorld& w) { EXPECT_EQ(service_rev(w, "a.md"), 3u); }},

    {"RefusedTombstoneIsSentAgainNextRun",
     [](SyncWorld& w) {
       w.a().write("a.md", "x");
       sync_ok(w.a());
       std::filesystem::remove(w.a().root() / "a.md");
       // The tombstone PUT fails once with a server error.
       w.fake().inject({{"method", "PUT"},
                        {"path", "/sync/blobs/" + w.blob_id("a.md")},
                        {"status", 500},
                        {"body", {{"error", "disk full"}}}});
     },
     'A',
     {0, 0, 0, 0},
     [](SyncWorld&) { return std::vector<std::string>{"a.md: tombstone: disk full (500 Internal Server Error)"}; },
     [](SyncWorld&) { return Files{}; },
     [](SyncWorld& w) {
       // The entry stays, so the file still counts as tracked and deleted on the next run.
       EXPECT_EQ(w.a().state().files.count("a.md"), 1u);
       auto again = w.a().sync_now();
       ASSERT_TRUE(again.ok());
       // The retry succeeds and counts one deletion.
       EXPECT_EQ(again->deleted, 1u);
     }},

    // A deletes a note whose newer version from B its cursor has already
    // passed: the refused tombstone brings that version back here.
    {"RefusedTombstoneRestoresTheNewerVersion",
     [](SyncWorld& w) {
       shared_note(w);
       w.b().write("a.md", "B's edit", T0 + 1000);
       // B's edit becomes revision 2.
       sync_ok(w.b());
       auto state = w.a().state();
       // A's cursor is moved past change 2 while its entry still holds revision 1.
       state.cursor = 2;
       ASSERT_TRUE(state::save_state(w.a().state_path(), state).ok());
       // A's tombstone, based on revision 1, is refused, and revision 2 is pulled back instead of
       // the file staying deleted.
       std::filesystem::remove(w.a().root() / "a.md");
     },
     'A',
     {0, 1, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"a.md", "B's edit"}};
     },
     [](SyncWorld& w) { EXPECT_EQ(w.a().state().files.at("a.md").rev, 2u); }},

    {"RejectedPushOfTheSameContentOnlyTakesTheRevision",
     [](SyncWorld& w) {
       // B's first sync is done first, so its later write is an ordinary push.
       sync_ok(w.b());
       w.a().write("a.md", "same");
       sync_ok(w.a());
       // The same bytes A pushed, which B does not yet track.
       w.b().write("a.md", "same");
     },
     'B',
     {0, 0, 0, 1},
     no_errors,
     [](SyncWorld&) {
       // The refusal counts as a conflict. The content is equal, so nothing is pushed and the
       // entry takes revision 1.
       return Files{{"a.md", "same"}};
     },
     [](SyncWorld& w) { EXPECT_EQ(w.b().state().files.at("a.md").rev, 1u); }},

    {"NewerLocalVersionKeepsTheName",
     [](SyncWorld& w) { both_edit(w, T0 + 1000, T0 + 2000); },
     'B',
     {2, 0, 0, 1},
     no_errors,
     [](SyncWorld& w) {
       // B's later edit keeps the name and A's version becomes a copy: two pushes. The service
       // then holds revision 3.
       return Files{{"a.md", "from B"}, {copy_of(w, "a.md", "other device"), "from A"}};
     },
     [](SyncWorld& w) { EXPECT_EQ(service_rev(w, "a.md"), 3u); }},

    // The copy recorded by the push is never taken for a deleted file.
    {"NewerServiceVersionKeepsTheName",
     [](SyncWorld& w) { both_edit(w, T0 + 2000, T0 + 1000); },
     'B',
     {1, 0, 0, 1},
     no_errors,
     [](SyncWorld& w) {
       // The service version is newer and stays. B's version becomes a copy labelled with B's
       // device name: one push.
       return Files{{"a.md", "from A"}, {copy_of(w, "a.md", "Laptop"), "from B"}};
     },
     [](SyncWorld& w) {
       EXPECT_EQ(service_rev(w, copy_of(w, "a.md", "Laptop")), 1u);
       // The copy is new on the service (revision 1) and tracked by B.
       EXPECT_EQ(w.b().state().files.count(copy_of(w, "a.md", "Laptop")), 1u);
     }},

    {"EqualTimesLetTheServiceVersionKeepTheName",
     [](SyncWorld& w) { both_edit(w, T0 + 1000, T0 + 1000); },
     'B',
     {1, 0, 0, 1},
     no_errors,
     [](SyncWorld& w) {
       // A tie goes to the service version.
       return Files{{"a.md", "from A"}, {copy_of(w, "a.md", "Laptop"), "from B"}};
     },
     nullptr},

    {"ConflictCopyNeverReplacesAFile",
     [](SyncWorld& w) {
       both_edit(w, T0 + 1000, T0 + 2000);
       // A file already sits at the copy's name.
       w.b().write(copy_of(w, "a.md", "other device"), "an older copy");
     },
     'B',
     {3, 0, 0, 1},
     no_errors,
     [](SyncWorld& w) {
       // That local file is pushed as a new note, A's version takes the numbered name, and a.md is
       // written: three pushes.
       return Files{{"a.md", "from B"},
                    {copy_of(w, "a.md", "other device"), "an older copy"},
                    {copy_of(w, "a.md", "other device", 2), "from A"}};
     },
     nullptr},

    {"DeviceNameCannotMoveOrHideTheCopy",
     [](SyncWorld& w) {
       // A device name holding "..", separators and a leading dot.
       w.b().rename("../Evil\\dir/.name");
       both_edit(w, T0 + 2000, T0 + 1000);
     },
     'B',
     {1, 0, 0, 1},
     no_errors,
     [](SyncWorld& w) {
       // The label becomes "-Evil-dir-.name", so the copy stays a visible sibling of the note.
       return Files{{"a.md", "from A"}, {copy_of(w, "a.md", "-Evil-dir-.name"), "from B"}};
     },
     nullptr},

    // Two devices made a copy of the same name with different contents;
    // neither version may be lost, and no copy of a copy is named.
    {"ConflictingConflictCopiesBothSurvive",
     [](SyncWorld& w) {
       sync_ok(w.b());
       const std::string copy = "n (conflict \xE2\x80\x94 other device, 2025-01-01 0000).md";
       w.a().write(copy, "from A", T0);
       sync_ok(w.a());
       // B's version of the same copy name is the later one.
       w.b().write(copy, "from B", T0 + 1000);
     },
     'B',
     {2, 0, 0, 1},
     no_errors,
     [](SyncWorld&) {
       // B's version keeps the name and A's becomes the " 2" sibling: two pushes, one conflict.
       return Files{{"n (conflict \xE2\x80\x94 other device, 2025-01-01 0000).md", "from B"},
                    {"n (conflict \xE2\x80\x94 other device, 2025-01-01 0000) 2.md", "from A"}};
     },
     nullptr},

    {"SecondRefusalAfterAConflictIsReported",
     [](SyncWorld& w) {
       both_edit(w, T0 + 1000, T0 + 2000);
       // The service refuses this blob twice, so the write after settling the conflict is refused
       // again.
       w.fake().configure({{"forceConflict", {{"blobId", w.blob_id("a.md")}, {"times", 2}}}});
     },
     'B',
     {1, 0, 0, 1},
     [](SyncWorld&) { return std::vector<std::string>{"a.md: push conflict raced twice; will retry next sync"}; },
     [](SyncWorld& w) {
       // The copy of A's version is still pushed and B keeps its edit locally. The entry stays at
       // revision 1, so the next run tries again.
       return Files{{"a.md", "from B"}, {copy_of(w, "a.md", "other device"), "from A"}};
     },
     [](SyncWorld& w) { EXPECT_EQ(w.b().state().files.at("a.md").rev, 1u); }},

    {"RefusalAfterATombstoneIsReported",
     [](SyncWorld& w) {
       shared_note(w);
       std::filesystem::remove(w.a().root() / "a.md");
       sync_ok(w.a());
       w.b().write("a.md", "edited", T0 + 1000);
       // Both the write and the write over the tombstone are refused.
       w.fake().configure({{"forceConflict", {{"blobId", w.blob_id("a.md")}, {"times", 2}}}});
     },
     'B',
     {0, 0, 0, 1},
     [](SyncWorld&) { return std::vector<std::string>{"a.md: push over tombstone raced; will retry next sync"}; },
     [](SyncWorld&) {
       // The edit stays local and nothing is counted as pushed.
       return Files{{"a.md", "edited"}};
     },
     nullptr},

    // A file that is still there but stopped being scanned was deleted by
    // no one: no tombstone, and its entry stays.
    {"TrackedFileThatLeftTheScanIsNotDeleted",
     [](SyncWorld& w) {
       w.a().write("big.md", "small");
       w.a().write("link.md", "a note");
       w.a().write("target.md", "target");
       sync_ok(w.a());
       // Still present, but now over the size limit.
       w.a().write("big.md", std::string(1048577, 'x'));
       std::filesystem::remove(w.a().root() / "link.md");
       // Now a link rather than a regular file.
       ASSERT_EQ(symlink("target.md", (w.a().root() / "link.md").c_str()), 0);
     },
     'A',
     {0, 0, 0, 0},
     no_errors,
     [](SyncWorld&) {
       return Files{{"big.md", std::string(1048577, 'x')}, {"target.md", "target"}};
     },
     [](SyncWorld& w) {
       EXPECT_EQ(service_rev(w, "big.md"), 1u);
       EXPECT_EQ(service_rev(w, "link.md"), 1u);
       // Neither file is tombstoned: the service keeps revision 1 of both, and all three entries
       // remain.
       EXPECT_EQ(w.a().state().files.size(), 3u);
     }},
};

// Registers the push scenarios with the same fixture and naming as the pull ones.
INSTANTIATE_TEST_SUITE_P(Push, SyncRunScenario, ::testing::ValuesIn(kPushScenarios), scenario_name);

}  // namespace
}  // namespace pelmora::sync::engine
