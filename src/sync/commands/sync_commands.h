/*
 * Declares the native sync commands, each answering Result<Json>. sync_commands.cpp defines
 * several of them by forwarding to the run_* functions with a system-keychain context, and
 * sync_commands_unbuilt.cpp answers them with not_built.
 */
#pragma once
// The sync subsystem's native commands.
#include <string>

#include "core/app_handle.h"
#include "core/json.h"
#include "core/result.h"
#include "sync/mod/sync_args.h"
#include "sync/mod/sync_runtime.h"

namespace pelmora::sync::commands {

Result<Json> sync_now(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args);
// Answers an object with enabled, firstSyncDone, recoveryAcked, lastSyncMs and trackedFiles.
Result<Json> sync_status(AppHandle& app, SyncRuntime& runtime);
// Answers the new recovery code; fails when this device already has a key or the notebook home is
// blank.
Result<Json> sync_enable(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args);
// Answers null, and disabling again also succeeds.
Result<Json> sync_disable(AppHandle& app, SyncRuntime& runtime);
// Waits for a sync run under way, so the run cannot write the old flag back.
Result<Json> sync_ack_recovery(AppHandle& app, SyncRuntime& runtime);
Result<Json> sync_regenerate_recovery(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args);
Result<Json> sync_roster(SyncRuntime& runtime, const SyncArgs& args);
Result<Json> sync_roster_record_self(SyncRuntime& runtime, const SyncArgs& args);
Result<Json> sync_roster_forget(SyncRuntime& runtime, const SyncArgs& args, const std::string& pubkey);
Result<Json> sync_add_device_begin(SyncRuntime& runtime, const SyncArgs& args);
Result<Json> sync_add_device_poll(SyncRuntime& runtime, const SyncArgs& args);
Result<Json> sync_add_device_grant(SyncRuntime& runtime, const SyncArgs& args);
Result<Json> sync_add_device_cancel(SyncRuntime& runtime);
Result<Json> sync_join_with_code(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args, const std::string& code);
Result<Json> sync_restore_with_code(AppHandle& app, SyncRuntime& runtime, const SyncArgs& args,
                                    const std::string& code);

}  // namespace pelmora::sync::commands
