/*
 * Runs one sync: it fails at once without a key, then, under the run lock, builds the config and
 * runs the engine with the API client and key, answering the report as Json.
 */
#include <mutex>

#include "sync/commands/command_impl.h"
#include "sync/commands/run_config.h"
#include "sync/engine/sync_run.h"
#include "sync/mod/notebook_key_cache.h"

namespace pelmora::sync::commands {

Result<Json> run_sync_now(const CommandContext& context, const SyncArgs& args) {
  auto key = read_notebook_key(context.runtime, context.keychain);
  if (!key) return key.failure();
  // The check above catches a failed keychain read; this one catches a read that found no key.
  if (!*key) return fail(kNotEnabledMessage);

  std::lock_guard lock(context.runtime.sync_run_lock);
  auto run_config = config(context.app, args);
  if (!run_config) return run_config.failure();
  const engine::Ctx ctx(std::move(*run_config), context.api(args), **key);
  auto report = engine::run_sync(ctx);
  if (!report) return report.failure();
  return engine::report_to_json(*report);
}

}  // namespace pelmora::sync::commands
