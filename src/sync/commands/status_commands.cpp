/*
 * Answers the status report and turns sync off. Status takes the notebook key through the runtime
 * cache and the flags from the state file. Disable deletes both keychain items, clears the cache
 * and then removes the state file under the run lock.
 */
#include "sync/commands/command_impl.h"
#include "sync/commands/run_config.h"
#include "sync/commands/state_flags.h"
#include "sync/keys/keychain_keys.h"
#include "sync/mod/notebook_key_cache.h"
#include "sync/state/state_file.h"

namespace pelmora::sync::commands {

Result<Json> run_sync_status(const CommandContext& context) {
  auto key = read_notebook_key(context.runtime, context.keychain);
  if (!key) return key.failure();
  auto path = state_path(context.app);
  if (!path) return path.failure();
  const state::SyncState state = state::load_state(*path);
  Json status = Json::object();
  // enabled follows the key alone, not the state file; without a file, the other fields read false
  // or zero.
  status["enabled"] = key->has_value();
  status["firstSyncDone"] = state.first_sync_done;
  status["recoveryAcked"] = state.recovery_acked;
  status["lastSyncMs"] = state.last_sync_ms;
  status["trackedFiles"] = static_cast<std::uint64_t>(state.files.size());
  return status;
}

Result<Json> run_sync_disable(const CommandContext& context) {
  if (auto removed = keys::delete_key(context.keychain, keys::kNotebookKeyAccount); !removed) {
    return removed.failure();
  }
  if (auto removed = keys::delete_key(context.keychain, keys::kDeviceSecretKeyAccount); !removed) {
    return removed.failure();
  }
  // Clearing the cached key makes the next read go back to the keychain, which no longer holds it.
  cache_notebook_key(context.runtime, std::nullopt);
  // Under the run lock, so a run under way cannot write the file back after it.
  if (auto removed = remove_state(context.app, context.runtime); !removed) return removed.failure();
  return Json(nullptr);
}

}  // namespace pelmora::sync::commands
