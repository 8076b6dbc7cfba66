// The sync commands answer that sync is not part of this build until the
// sync engine lands.
#include "lib/dispatcher/not_built.h"
#include "sync/commands/sync_commands.h"

namespace pelmora::sync::commands {

using dispatcher::not_built;

// Each stub ignores its arguments and fails through not_built with its own command name, so a
// caller learns which command this build does not include.
Result<Json> sync_now(AppHandle&, SyncRuntime&, const SyncArgs&) { return not_built("sync_now"); }
Result<Json> sync_status(AppHandle&, SyncRuntime&) { return not_built("sync_status"); }
Result<Json> sync_enable(AppHandle&, SyncRuntime&, const SyncArgs&) { return not_built("sync_enable"); }
Result<Json> sync_disable(AppHandle&, SyncRuntime&) { return not_built("sync_disable"); }
Result<Json> sync_ack_recovery(AppHandle&) { return not_built("sync_ack_recovery"); }
// Every name string matches its function name; keep that pairing when adding a command.
Result<Json> sync_regenerate_recovery(AppHandle&, SyncRuntime&, const SyncArgs&) {
  return not_built("sync_regenerate_recovery");
}
// The roster and add-device commands take no AppHandle, as in their declarations.
Result<Json> sync_roster(SyncRuntime&, const SyncArgs&) { return not_built("sync_roster"); }
Result<Json> sync_roster_record_self(SyncRuntime&, const SyncArgs&) { return not_built("sync_roster_record_self"); }
Result<Json> sync_roster_forget(SyncRuntime&, const SyncArgs&, const std::string&) {
  return not_built("sync_roster_forget");
}
Result<Json> sync_add_device_begin(SyncRuntime&, const SyncArgs&) { return not_built("sync_add_device_begin"); }
Result<Json> sync_add_device_poll(SyncRuntime&, const SyncArgs&) { return not_built("sync_add_device_poll"); }
Result<Json> sync_add_device_grant(SyncRuntime&, const SyncArgs&) { return not_built("sync_add_device_grant"); }
Result<Json> sync_add_device_cancel(SyncRuntime&) { return not_built("sync_add_device_cancel"); }
// Join and restore never look at the code, so nothing typed is checked in this build.
Result<Json> sync_join_with_code(AppHandle&, SyncRuntime&, const SyncArgs&, const std::string&) {
  return not_built("sync_join_with_code");
}
Result<Json> sync_restore_with_code(AppHandle&, SyncRuntime&, const SyncArgs&, const std::string&) {
  return not_built("sync_restore_with_code");
}

}  // namespace pelmora::sync::commands
