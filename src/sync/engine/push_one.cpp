/*
 * Puts one file to the service and settles a refusal. push_one seals and stores the content over
 * base_rev; when the service answers Conflict it calls resolve_push_conflict, which fetches the
 * current blob and then records it as equal, pushes the local version back over a tombstone, or
 * keeps both versions by writing one of them aside through keep_aside and keep_aside_path.
 * keep_aside writes the copy and pushes it with base revision 0, so a copy goes through push_one
 * like any new file.
 */
#include "sync/engine/push_one.h"

#include <algorithm>

#include "sync/engine/conflict_names.h"
#include "sync/engine/notebook_files.h"
#include "sync/engine/state_records.h"
#include "sync/envelope/envelope.h"

namespace pelmora::sync::engine {
namespace {

// Writes a fresh seal of the content over `base_rev` once more; a second
// refusal ends with `raced`.
Status rewrite(const Ctx& ctx, state::SyncState& state, SyncReport& report, std::string_view relative_path,
               crypto::ByteView content, std::uint64_t mtime_ms, std::uint64_t base_rev, const char* raced) {
  // Seals again and stores over the revision that the refusal or the fetch reported.
  const SealedFile sealed = ctx.seal_file(relative_path, content, mtime_ms);
  auto outcome = ctx.api().put_blob(sealed.blob_id, base_rev, sealed.envelope);
  if (!outcome) return outcome.failure();
  if (std::holds_alternative<api::Conflict>(*outcome)) return fail(raced);
  record(state, relative_path, content, mtime_ms, sealed.blob_id, std::get<api::Stored>(*outcome).rev);
  report.pushed += 1;
  return ok_status();
}

}  // namespace

std::string keep_aside_path(const Ctx& ctx, const state::SyncState& state, std::string_view relative_path,
                            std::string_view label) {
  const auto taken = [&](const std::string& candidate) {
    // A name counts as taken if the state tracks it or anything, even a dangling link, sits there
    // on disk.
    return state.files.count(candidate) != 0 || path_taken(ctx.config().notebook_root / candidate);
  };
  // A copy of a copy gets " 2", " 3" and so on rather than a second marker.
  if (is_conflict_copy(relative_path)) return free_numbered_path(relative_path, taken);
  return free_conflict_copy_path(relative_path, label, ctx.now(), taken);
}

Status keep_aside(const Ctx& ctx, state::SyncState& state, SyncReport& report, std::string_view relative_path,
                  std::string_view label, crypto::ByteView content) {
  const std::string copy = keep_aside_path(ctx, state, relative_path, label);
  auto written = write_atomic(ctx.config().notebook_root, copy, content);
  if (!written) return written.failure();
  // Base revision 0 with the mtime from the write; a refusal here runs the same conflict handling
  // for the copy.
  return push_one(ctx, state, report, copy, content, *written, 0);
}

Status push_one(const Ctx& ctx, state::SyncState& state, SyncReport& report, std::string_view relative_path,
                crypto::ByteView content, std::uint64_t mtime_ms, std::uint64_t base_rev) {
  const SealedFile sealed = ctx.seal_file(relative_path, content, mtime_ms);
  auto outcome = ctx.api().put_blob(sealed.blob_id, base_rev, sealed.envelope);
  if (!outcome) return outcome.failure();
  if (const auto* stored = std::get_if<api::Stored>(&*outcome)) {
    record(state, relative_path, content, mtime_ms, sealed.blob_id, stored->rev);
    report.pushed += 1;
    return ok_status();
  }
  // Counted once per refusal, even when resolution finds equal content.
  report.conflicts += 1;
  return resolve_push_conflict(ctx, state, report, relative_path, content, mtime_ms, sealed.blob_id,
                               std::get<api::Conflict>(*outcome).rev);
}

Status resolve_push_conflict(const Ctx& ctx, state::SyncState& state, SyncReport& report,
                             std::string_view relative_path, crypto::ByteView content, std::uint64_t mtime_ms,
                             const std::string& blob_id, std::uint64_t current_rev) {
  auto theirs = ctx.api().get_blob(blob_id);
  if (!theirs) return theirs.failure();
  if (!theirs->has_value()) {
    // Deleted on the service (a tombstone): the local version comes back.
    return rewrite(ctx, state, report, relative_path, content, mtime_ms, current_rev,
                   "push over tombstone raced; will retry next sync");
  }
  const std::uint64_t their_rev = (*theirs)->rev;
  auto opened = envelope::open(ctx.content_key(), blob_id, (*theirs)->bytes);
  if (!opened) return opened.failure();
  const crypto::Bytes& their_content = opened->content;

  if (std::equal(their_content.begin(), their_content.end(), content.begin(), content.end())) {
    // Equal content only adopts the service's blob and revision; nothing is pushed.
    record(state, relative_path, content, mtime_ms, blob_id, their_rev);
    return ok_status();
  }

  // A strict comparison, so equal times go to the service's version. Example: a header of 1000 ms
  // and a local 1200 ms keep the local note under its name.
  if (opened->header.mtime_ms < mtime_ms) {
    // The local version is newer: it keeps the name, the service's goes beside it.
    if (auto kept = keep_aside(ctx, state, report, relative_path, kOtherDeviceLabel, their_content); !kept) {
      return kept;
    }
    return rewrite(ctx, state, report, relative_path, content, mtime_ms, their_rev,
                   "push conflict raced twice; will retry next sync");
  }

  // The service's version is as new or newer: it keeps the name, and the
  // local one goes beside it first, so it is safe before the note changes.
  if (auto kept = keep_aside(ctx, state, report, relative_path, conflict_label(ctx.config().device_name), content);
      !kept) {
    return kept;
  }
  auto written = write_atomic(ctx.config().notebook_root, relative_path, their_content);
  if (!written) return written.failure();
  // The recorded time is that of the fresh write, not the header's.
  record(state, relative_path, their_content, *written, blob_id, their_rev);
  return ok_status();
}

}  // namespace pelmora::sync::engine
