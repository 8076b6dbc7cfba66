#pragma once
// The bodies of the sync commands over an explicit command context, so that
// tests can run them against a keychain of their own. The native commands
// in sync_commands.h call these with the system keychain.
#include <string>

#include "core/json.h"
#include "core/result.h"
#include "sync/commands/command_context.h"
#include "sync/mod/sync_args.h"

namespace pelmora::sync::commands {

Result<Json> run_sync_now(const CommandContext& context, const SyncArgs& args);
Result<Json> run_sync_status(const CommandContext& context);
Result<Json> run_sync_enable(const CommandContext& context, const SyncArgs& args);
Result<Json> run_sync_disable(const CommandContext& context);
Result<Json> run_sync_ack_recovery(const CommandContext& context);
Result<Json> run_sync_regenerate_recovery(const CommandContext& context, const SyncArgs& args);
Result<Json> run_sync_restore_with_code(const CommandContext& context, const SyncArgs& args, const std::string& code);

}  // namespace pelmora::sync::commands
