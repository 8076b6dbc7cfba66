#include "sync/engine/push.h"

#include <set>
#include <string>
#include <vector>

#include "sync/engine/notebook_files.h"
#include "sync/engine/push_one.h"
#include "sync/engine/scan.h"
#include "sync/engine/state_records.h"
#include "sync/envelope/blob_id.h"
#include "sync/envelope/envelope.h"

namespace pelmora::sync::engine {
namespace {

void push_changed_files(const Ctx& ctx, state::SyncState& state, SyncReport& report,
                        const std::vector<ScanEntry>& entries) {
  const auto& root = ctx.config().notebook_root;
  for (const ScanEntry& entry : entries) {
    auto tracked = state.files.find(entry.path);
    if (tracked != state.files.end() && tracked->second.mtime_ms == entry.mtime_ms &&
        tracked->second.size == entry.size) {
      continue;
    }
    const auto content = read_file_bytes(root / entry.path);
    if (!content) continue;
    const std::string digest = envelope::content_sha256(*content);
    tracked = state.files.find(entry.path);
    if (tracked != state.files.end() && tracked->second.sha256 == digest) {
      tracked->second.mtime_ms = entry.mtime_ms;
      tracked->second.size = entry.size;
      continue;
    }
    const std::uint64_t base_rev = tracked != state.files.end() ? tracked->second.rev : 0;
    if (auto pushed = push_one(ctx, state, report, entry.path, *content, entry.mtime_ms, base_rev); !pushed) {
      report.errors.push_back(entry.path + ": " + pushed.error());
    }
  }
}

// A deletion that the service refused because another device changed the
// note meanwhile: that change wins, and the note comes back here at once
// rather than only if the change still lies ahead in the feed.
Status restore_after_refused_tombstone(const Ctx& ctx, state::SyncState& state, SyncReport& report,
                                       const std::string& path, const std::string& blob_id) {
  auto theirs = ctx.api().get_blob(blob_id);
  if (!theirs) return theirs.failure();
  if (!theirs->has_value()) {
    state.files.erase(path);
    return ok_status();
  }
  auto opened = envelope::open(ctx.content_key(), blob_id, (*theirs)->bytes);
  if (!opened) return opened.failure();
  auto written = write_atomic(ctx.config().notebook_root, path, opened->content);
  if (!written) return written.failure();
  record(state, path, opened->content, *written, blob_id, (*theirs)->rev);
  report.pulled += 1;
  return ok_status();
}

void send_tombstones(const Ctx& ctx, state::SyncState& state, SyncReport& report,
                     const std::vector<std::string>& tracked_at_start, const std::set<std::string>& scanned) {
  for (const std::string& path : tracked_at_start) {
    if (scanned.count(path) != 0) continue;
    // A file that is still there but left the scan (it grew past the size
    // limit, or became a link) was not deleted by anyone.
    if (path_taken(ctx.config().notebook_root / path)) continue;
    const auto entry = state.files.find(path);
    if (entry == state.files.end()) continue;
    const state::FileState file = entry->second;
    auto outcome = ctx.api().put_tombstone(file.blob_id, file.rev);
    if (!outcome) {
      report.errors.push_back(path + ": tombstone: " + outcome.error());
      continue;
    }
    if (std::holds_alternative<api::Stored>(*outcome)) {
      state.files.erase(path);
      report.deleted += 1;
      continue;
    }
    if (auto restored = restore_after_refused_tombstone(ctx, state, report, path, file.blob_id); !restored) {
      report.errors.push_back(path + ": tombstone: " + restored.error());
    }
  }
}

}  // namespace

void push(const Ctx& ctx, state::SyncState& state, SyncReport& report) {
  // Only paths tracked before this phase can have been deleted: the conflict
  // copies it records on the way were never scanned, yet are no deletions.
  std::vector<std::string> tracked_at_start;
  tracked_at_start.reserve(state.files.size());
  for (const auto& [path, file] : state.files) tracked_at_start.push_back(path);

  const std::vector<ScanEntry> entries = scan(ctx.config().notebook_root);
  push_changed_files(ctx, state, report, entries);

  std::set<std::string> scanned;
  for (const ScanEntry& entry : entries) scanned.insert(entry.path);
  send_tombstones(ctx, state, report, tracked_at_start, scanned);
}

}  // namespace pelmora::sync::engine
