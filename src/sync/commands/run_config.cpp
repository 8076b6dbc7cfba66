/*
 * Builds the path of the sync state file in the app data folder and the engine config for one run,
 * refusing a notebook home made only of white space before the path is looked up.
 */
#include "sync/commands/run_config.h"

namespace pelmora::sync::commands {

Result<std::filesystem::path> state_path(AppHandle& app) {
  auto data = app.data_dir();
  if (!data) return data.failure();
  return *data / "sync-state.json";
}

// An empty home also counts as blank, since find_first_not_of then gives npos.
bool blank_home(const SyncArgs& args) { return args.orvel_home.find_first_not_of(" \t\n\v\f\r") == std::string::npos; }

Result<engine::SyncConfig> config(AppHandle& app, const SyncArgs& args) {
  if (blank_home(args)) return fail(kBlankHomeMessage);
  auto path = state_path(app);
  if (!path) return path.failure();
  return engine::SyncConfig{args.api_base, args.device_token, args.orvel_home,
                            *path,         args.device_name,  args.starter_hashes};
}

}  // namespace pelmora::sync::commands
