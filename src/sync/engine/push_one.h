#pragma once
// Writing one file to the service, and settling the conflict when the
// service holds a newer revision: the newer version keeps the note's name
// and the other is kept beside it as a conflict copy, so no version is lost.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/bytes.h"
#include "sync/engine/sync_context.h"
#include "sync/engine/sync_report.h"
#include "sync/state/sync_state.h"

namespace pelmora::sync::engine {

// Seals the content and writes it based on `base_rev`; on a conflict
// resolves it (resolve_push_conflict). Counters and entries change as the
// outcome says; a failure leaves the path's entry as it was.
Status push_one(const Ctx& ctx, state::SyncState& state, SyncReport& report, std::string_view relative_path,
                crypto::ByteView content, std::uint64_t mtime_ms, std::uint64_t base_rev);

// After the service refused a write of the path (its revision `current_rev`).
Status resolve_push_conflict(const Ctx& ctx, state::SyncState& state, SyncReport& report,
                             std::string_view relative_path, crypto::ByteView content, std::uint64_t mtime_ms,
                             const std::string& blob_id, std::uint64_t current_rev);

// Where a version that loses the note's name is kept: beside the note as a
// conflict copy with `label`, never over an existing or tracked file. A
// path that already is a conflict copy gets a numbered sibling instead, so
// no copy of a copy is named.
std::string keep_aside_path(const Ctx& ctx, const state::SyncState& state, std::string_view relative_path,
                            std::string_view label);

// Writes a version beside the note at keep_aside_path and pushes it as a new file.
Status keep_aside(const Ctx& ctx, state::SyncState& state, SyncReport& report, std::string_view relative_path,
                  std::string_view label, crypto::ByteView content);

}  // namespace pelmora::sync::engine
