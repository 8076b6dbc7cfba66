#pragma once
// The push phase of a run: every new or changed file goes to the service,
// and every tracked file that is gone from the notebook becomes a tombstone.
#include "sync/engine/sync_context.h"
#include "sync/engine/sync_report.h"
#include "sync/state/sync_state.h"

namespace pelmora::sync::engine {

// Changes the state in memory only; the pull that follows saves it. Files
// that fail go into the report's errors, and the phase goes on.
void push(const Ctx& ctx, state::SyncState& state, SyncReport& report);

}  // namespace pelmora::sync::engine
