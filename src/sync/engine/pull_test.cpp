// Single feed entries meeting local edits, which a whole run never shows
// because its push comes first: the pull leaves every local edit alone.
#include "sync/engine/pull.h"

#include <gtest/gtest.h>

#include "testing/sync_world.h"

namespace pelmora::sync::engine {
namespace {

using testing::SyncWorld;

void sync_ok(const testing::SyncDevice& device) {
  auto report = device.sync_now();
  ASSERT_TRUE(report.ok()) << report.error();
}

TEST(SyncPullEntry, LocalEditsAreLeftForThePush) {
  SyncWorld w;
  w.a().write("tracked.md", "v1");
  w.a().write("gone.md", "v1");
  sync_ok(w.a());
  sync_ok(w.b());
  w.a().write("tracked.md", "v2 from A");
  w.a().write("untracked.md", "from A");
  std::filesystem::remove(w.a().root() / "gone.md");
  sync_ok(w.a());

  w.b().write("tracked.md", "edited on B");
  w.b().write("gone.md", "edited on B");
  w.b().write("untracked.md", "made on B");
  const auto before = w.b().state();

  auto feed = w.b().api().changes(before.cursor);
  ASSERT_TRUE(feed.ok()) << feed.error();
  ASSERT_EQ(feed->changes.size(), 3u);
  const Ctx ctx = w.b().context();
  state::SyncState state = before;
  SyncReport report;
  for (const auto& change : feed->changes) {
    const Applied applied = apply_change(ctx, state, report, change, /*initial=*/false);
    EXPECT_EQ(applied.kind, Applied::Kind::Done) << applied.error;
  }
  EXPECT_EQ(w.b().files(),
            (std::map<std::string, std::string>{
                {"tracked.md", "edited on B"}, {"gone.md", "edited on B"}, {"untracked.md", "made on B"}}));
  EXPECT_EQ(state.files, before.files);
  EXPECT_EQ(report.pulled + report.deleted + report.conflicts + report.pushed, 0u);

  // The next run settles every one of them without losing a version.
  sync_ok(w.b());
  sync_ok(w.a());
  EXPECT_EQ(w.a().files(), w.b().files());
  EXPECT_EQ(w.b().files().size(), 5u);
}

}  // namespace
}  // namespace pelmora::sync::engine
