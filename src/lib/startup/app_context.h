#pragma once
// The one value from which the shell builds the application: configuration,
// package information, the default window icon and the embedded web UI.
#include <cstdint>
#include <memory>

#include "assets/asset_provider.h"
#include "config/app_config.h"
#include "core/result.h"

namespace pelmora::startup {

struct WindowIcon {
  const std::uint8_t* rgba = nullptr;  // points at the built-in pixels; never copied
  int width = 0;
  int height = 0;
};

struct AppContext {
  config::AppConfig config;
  config::PackageInfo package;
  WindowIcon default_window_icon;
  std::unique_ptr<assets::AssetProvider> assets;
};

// Builds the context; a built-in value that does not parse throws, which
// the start-up thread reports as a failed context.
AppContext build_app_context(assets::AssetProvider provider);

// Runs build_app_context on a thread of its own with an 8 MiB stack and
// joins it at once. A failure of the context function comes back as a
// value; a thread that cannot be created is fatal.
Result<std::shared_ptr<AppContext>> build_context_on_startup_thread(assets::AssetProvider provider);

}  // namespace pelmora::startup
