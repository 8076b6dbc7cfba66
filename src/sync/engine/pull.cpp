/*
 * Applies the change feed to the notebook: pull reads pages from state.cursor, skips this device's
 * own entries and hands each other entry to apply_change, which either removes a file through
 * apply_deletion or fetches, opens and writes a blob through write_pulled. Each decision compares
 * the local file's digest with the sha256 kept in state.files, so a file is replaced or removed
 * only when it still matches what was last synced. The cursor moves after each entry except a
 * failed fetch, and the state is saved after each page.
 */
#include "sync/engine/pull.h"

#include <algorithm>

#include "sync/engine/conflict_names.h"
#include "sync/engine/notebook_files.h"
#include "sync/engine/push_one.h"
#include "sync/engine/state_records.h"
#include "sync/engine/template_hash.h"
#include "sync/envelope/blob_id.h"
#include "sync/envelope/envelope.h"
#include "sync/state/state_file.h"

namespace pelmora::sync::engine {
namespace {

Applied done() { return {}; }
Applied failed(std::string error) { return {Applied::Kind::Failed, std::move(error)}; }

Applied apply_deletion(const Ctx& ctx, state::SyncState& state, SyncReport& report, const api::Change& change) {
  const auto path = tracked_path_of(state, change.blob_id);
  if (!path) return done();
  auto entry = state.files.find(*path);
  // A tracked path under Sources is only dropped from the state; the file itself stays.
  if (in_sources(*path)) {
    state.files.erase(entry);
    return done();
  }
  // This device already holds a later revision (it wrote over the deletion
  // itself): the deletion is history, not news.
  if (change.rev < entry->second.rev) return done();
  const auto absolute = ctx.config().notebook_root / *path;
  const auto local = read_file_bytes(absolute);
  // An unreadable or already missing file leaves the state entry alone.
  if (!local) return done();
  // A digest that differs from the synced one is a local edit, kept for the push.
  if (envelope::content_sha256(*local) != entry->second.sha256) return done();
  // On a failed unlink the entry stays tracked, so the deletion can be tried again.
  if (auto removed = remove_file(absolute); !removed) return failed(removed.error());
  state.files.erase(entry);
  report.deleted += 1;
  return done();
}

Applied write_pulled(const Ctx& ctx, state::SyncState& state, SyncReport& report, const std::string& path,
                     const crypto::Bytes& content, const std::string& blob_id, std::uint64_t rev) {
  auto written = write_atomic(ctx.config().notebook_root, path, content);
  if (!written) return failed(written.error());
  record(state, path, content, *written, blob_id, rev);
  report.pulled += 1;
  return done();
}

bool is_untouched_starter(const Ctx& ctx, const crypto::Bytes& local) {
  const auto& hashes = ctx.config().starter_hashes;
  return std::find(hashes.begin(), hashes.end(), normalized_template_hash(local)) != hashes.end();
}

}  // namespace

Applied apply_change(const Ctx& ctx, state::SyncState& state, SyncReport& report, const api::Change& change,
                     bool initial) {
  if (change.deleted) return apply_deletion(ctx, state, report, change);

  auto fetched = ctx.api().get_blob(change.blob_id);
  if (!fetched) return {Applied::Kind::FetchFailed, fetched.error()};
  // An empty answer means no blob under the id any more; the entry is passed over.
  if (!fetched->has_value()) return done();
  const std::uint64_t rev = (*fetched)->rev;
  auto opened = envelope::open(ctx.content_key(), change.blob_id, (*fetched)->bytes);
  if (!opened) return failed(opened.error());
  const std::string& path = opened->header.path;
  const crypto::Bytes& content = opened->content;

  // Only a safe path outside "Sources" is written, and only when the blob is
  // really the one of that path: a sealed header cannot move a file's
  // content onto another note.
  if (!safe_rel_path(path) || in_sources(path)) return done();
  // The id computed for the header's path must equal the feed's id; otherwise the header names
  // some other note and the entry is ignored.
  if (ctx.blob_id(path) != change.blob_id) return done();

  const auto absolute = ctx.config().notebook_root / path;
  const auto local = read_file_bytes(absolute);
  if (!local) return write_pulled(ctx, state, report, path, content, change.blob_id, rev);

  const std::string local_digest = envelope::content_sha256(*local);
  // The same content is already here: only the state is brought up to the service's revision, with
  // no write.
  if (local_digest == opened->header.sha256) {
    record(state, path, *local, mtime_of(absolute), change.blob_id, rev);
    return done();
  }
  if (const auto tracked = state.files.find(path); tracked != state.files.end()) {
    // Unchanged since the last sync, so the service's version may replace it.
    if (tracked->second.sha256 == local_digest) {
      return write_pulled(ctx, state, report, path, content, change.blob_id, rev);
    }
    return done();
  }
  // Outside the first pull, an untracked local file that differs is left for the push.
  if (!initial) return done();
  if (!is_untouched_starter(ctx, *local)) {
    // The local version is kept beside the note before the note changes.
    if (auto kept = keep_aside(ctx, state, report, path, conflict_label(ctx.config().device_name), *local); !kept) {
      return failed(kept.error());
    }
    report.conflicts += 1;
  }
  return write_pulled(ctx, state, report, path, content, change.blob_id, rev);
}

Result<PullEnd> pull(const Ctx& ctx, state::SyncState& state, SyncReport& report, bool initial) {
  while (true) {
    auto page = ctx.api().changes(state.cursor);
    if (!page) return page.failure();
    if (!state.device_id) state.device_id = page->device_id;

    bool stopped = false;
    for (const api::Change& change : page->changes) {
      // Both ids must be present and equal; when either is missing the entry is applied.
      const bool own = state.device_id && change.device_id && *state.device_id == *change.device_id;
      if (!own) {
        const Applied applied = apply_change(ctx, state, report, change, initial);
        if (applied.kind != Applied::Kind::Done)
          report.errors.push_back("pull " + change.blob_id + ": " + applied.error);
        // Only a fetch failure stops the page before the cursor moves; a Failed entry is logged
        // and passed.
        if (applied.kind == Applied::Kind::FetchFailed) {
          stopped = true;
          break;
        }
      }
      state.cursor = change.seq;
    }

    if (auto saved = state::save_state(ctx.config().state_path, state); !saved) return saved.failure();
    if (stopped) return PullEnd::Stopped;
    // A page that promises more but brings nothing would be asked for again
    // and again with the same cursor.
    if (!page->more || page->changes.empty()) return PullEnd::Complete;
  }
}

}  // namespace pelmora::sync::engine
