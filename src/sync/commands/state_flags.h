#pragma once
// Changing the flags of the state file. A sync run keeps the whole record in
// memory and writes it back at every save, so a flag written beside a run
// would be undone by it; these writers therefore wait for the run lock.
#include <functional>

#include "core/app_handle.h"
#include "core/result.h"
#include "sync/mod/sync_runtime.h"
#include "sync/state/sync_state.h"

namespace pelmora::sync::commands {

// Reads the state file, applies `change` and saves it, all under the run lock.
Status update_state(AppHandle& app, SyncRuntime& runtime, const std::function<void(state::SyncState&)>& change);

// Removes the state file under the run lock; a missing file is success.
Status remove_state(AppHandle& app, SyncRuntime& runtime);

}  // namespace pelmora::sync::commands
