// Adding, joining and forgetting devices and the roster commands come with
// the device enrollment; until then they answer that they are not built.
#include "lib/dispatcher/not_built.h"
#include "sync/commands/sync_commands.h"

namespace pelmora::sync::commands {

using dispatcher::not_built;

Result<Json> sync_roster(SyncRuntime&, const SyncArgs&) { return not_built("sync_roster"); }
Result<Json> sync_roster_record_self(SyncRuntime&, const SyncArgs&) { return not_built("sync_roster_record_self"); }
Result<Json> sync_roster_forget(SyncRuntime&, const SyncArgs&, const std::string&) {
  return not_built("sync_roster_forget");
}
Result<Json> sync_add_device_begin(SyncRuntime&, const SyncArgs&) { return not_built("sync_add_device_begin"); }
Result<Json> sync_add_device_poll(SyncRuntime&, const SyncArgs&) { return not_built("sync_add_device_poll"); }
Result<Json> sync_add_device_grant(SyncRuntime&, const SyncArgs&) { return not_built("sync_add_device_grant"); }
Result<Json> sync_add_device_cancel(SyncRuntime&) { return not_built("sync_add_device_cancel"); }
Result<Json> sync_join_with_code(AppHandle&, SyncRuntime&, const SyncArgs&, const std::string&) {
  return not_built("sync_join_with_code");
}

}  // namespace pelmora::sync::commands
