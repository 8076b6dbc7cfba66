#pragma once
// Where the state file lives and how a sync run is configured.
#include <filesystem>

#include "core/app_handle.h"
#include "core/result.h"
#include "sync/engine/sync_config.h"
#include "sync/mod/sync_args.h"

namespace pelmora::sync::commands {

inline constexpr const char* kBlankHomeMessage = "Set up your notebook folder before turning on sync.";
inline constexpr const char* kNotEnabledMessage = "sync is not enabled on this device";
inline constexpr const char* kAlreadyEnabledMessage = "sync is already enabled on this device";

// "sync-state.json" in the application data folder.
Result<std::filesystem::path> state_path(AppHandle& app);

// Whether the notebook home is blank once surrounding white space is removed.
bool blank_home(const SyncArgs& args);

// Fails with kBlankHomeMessage, or with the path service's text.
Result<engine::SyncConfig> config(AppHandle& app, const SyncArgs& args);

}  // namespace pelmora::sync::commands
