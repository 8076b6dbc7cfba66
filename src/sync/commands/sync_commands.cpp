// The native sync commands, on the system keychain.
#include "sync/commands/sync_commands.h"

#include "sync/commands/command_impl.h"
#include "sync/commands/run_config.h"
#include "sync/state/state_file.h"

namespace pelmora::sync::commands {
namespace {

// Each command builds a fresh context over the system secret store; the run_* functions see the
// same interface that the tests fill with an in-memory keychain.
CommandContext system_context(AppHandle& app, SyncRuntime& runtime) {
  return CommandContext{app, runtime, keychain::system_secret_store()};
}

}  // namespace

// Forwards unchanged; the blank-home, key and run-lock checks all happen inside run_sync_now.
Result<Json> sync_now(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args) {
  return run_sync_now(system_context(app, runtime), args);
}

Result<Json> sync_status(AppHandle& app, SyncRuntime& runtime) { return run_sync_status(system_context(app, runtime)); }

Result<Json> sync_enable(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args) {
  return run_sync_enable(system_context(app, runtime), args);
}

// Answers null on success, including when sync was already off.
Result<Json> sync_disable(AppHandle& app, SyncRuntime& runtime) {
  return run_sync_disable(system_context(app, runtime));
}

Result<Json> sync_ack_recovery(AppHandle& app, SyncRuntime& runtime) {
  return run_sync_ack_recovery(system_context(app, runtime));
}

Result<Json> sync_regenerate_recovery(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args) {
  return run_sync_regenerate_recovery(system_context(app, runtime), args);
}

// The code is passed on as typed; run_sync_restore_with_code accepts it with or without dashes and
// in any letter case.
Result<Json> sync_restore_with_code(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args,
                                    const std::string& code) {
  return run_sync_restore_with_code(system_context(app, runtime), args, code);
}

}  // namespace pelmora::sync::commands
