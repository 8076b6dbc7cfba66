#pragma once
// One whole sync run over a prepared context: the first pull when this
// device never pulled, the push phase, the pull, and the time of the run.
#include "core/result.h"
#include "sync/engine/sync_context.h"
#include "sync/engine/sync_report.h"

namespace pelmora::sync::engine {

// The caller holds the run lock. Fails when a pull fails or the state cannot
// be saved; what was already written stays written. Per-file failures go
// into the report.
Result<SyncReport> run_sync(const Ctx& ctx);

}  // namespace pelmora::sync::engine
