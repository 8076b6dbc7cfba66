/*
 * Lets flag commands edit or delete the state file without racing a sync run: each writer resolves
 * the path, then holds runtime.sync_run_lock across the whole read, change and save, or across the
 * removal.
 */
#include "sync/commands/state_flags.h"

#include <mutex>
#include <system_error>

#include "sync/commands/run_config.h"
#include "sync/state/state_file.h"

namespace pelmora::sync::commands {

Status update_state(AppHandle& app, SyncRuntime& runtime, const std::function<void(state::SyncState&)>& change) {
  auto path = state_path(app);
  if (!path) return path.failure();
  std::lock_guard lock(runtime.sync_run_lock);
  state::SyncState state = state::load_state(*path);
  change(state);
  return state::save_state(*path, state);
}

Status remove_state(AppHandle& app, SyncRuntime& runtime) {
  auto path = state_path(app);
  if (!path) return path.failure();
  std::lock_guard lock(runtime.sync_run_lock);
  std::error_code error;
  // With the error_code overload, a file that is already gone sets no error, so removing it twice
  // succeeds.
  std::filesystem::remove(*path, error);
  if (error) return fail(error.message());
  return ok_status();
}

}  // namespace pelmora::sync::commands
