#include "sync/engine/sync_run.h"

#include "sync/engine/notebook_files.h"
#include "sync/engine/pull.h"
#include "sync/engine/push.h"
#include "sync/state/state_file.h"

namespace pelmora::sync::engine {

Result<SyncReport> run_sync(const Ctx& ctx) {
  state::SyncState state = state::load_state(ctx.config().state_path);
  SyncReport report;

  if (!state.first_sync_done) {
    auto first = pull(ctx, state, report, /*initial=*/true);
    if (!first) return first.failure();
    // Until the first pull has seen the whole feed, local files cannot be
    // told apart from the service's versions of them; pushing now would
    // settle them by time instead of keeping both. The next run goes on
    // from the saved cursor.
    if (*first == PullEnd::Stopped) return report;
    state.first_sync_done = true;
    if (auto saved = state::save_state(ctx.config().state_path, state); !saved) return saved.failure();
  }

  push(ctx, state, report);

  auto second = pull(ctx, state, report, /*initial=*/false);
  if (!second) return second.failure();

  state.last_sync_ms = now_ms();
  if (auto saved = state::save_state(ctx.config().state_path, state); !saved) return saved.failure();
  return report;
}

}  // namespace pelmora::sync::engine
