#pragma once
// The pull of a run: the service's change feed, page by page from the
// cursor, brought into the notebook. A file is written when it is missing
// here or still as this device last synced it, and removed when another
// device deleted it and it is unchanged here; a local edit is always left
// for the next push, which settles the conflict.
#include "core/result.h"
#include "sync/api/changes_page.h"
#include "sync/engine/sync_context.h"
#include "sync/engine/sync_report.h"
#include "sync/state/sync_state.h"

namespace pelmora::sync::engine {

enum class PullEnd {
  // The feed was read to its end.
  Complete,
  // A blob could not be fetched; the cursor stays before it, so the next
  // pull asks for it again.
  Stopped,
};

// With `initial` set (this device's first pull), files that exist on both
// sides without any sync history are settled too: untouched starter notes
// are replaced, any other differing file is kept beside the note as a
// conflict copy. The state is saved after every page. Fails when the feed
// cannot be read or the state cannot be saved.
Result<PullEnd> pull(const Ctx& ctx, state::SyncState& state, SyncReport& report, bool initial);

// What became of one feed entry.
struct Applied {
  enum class Kind { Done, Failed, FetchFailed } kind = Kind::Done;
  std::string error;
};

Applied apply_change(const Ctx& ctx, state::SyncState& state, SyncReport& report, const api::Change& change,
                     bool initial);

}  // namespace pelmora::sync::engine
