#pragma once
// The configuration table: identity, the one window, security, build and
// packaging facts, and the updater's configuration. Built once on the
// start-up thread and read-only afterwards.
#include <map>
#include <string>
#include <vector>

#include "config/semantic_version.h"
#include "core/json.h"

namespace pelmora::config {

struct WindowConfig {
  std::string label = "main";
  std::string url = "index.html";
  std::string title = "Pelmora";
  int width = 1200;
  int height = 800;
  int min_width = 900;
  int min_height = 600;
  // Honoured as far as GTK can: the macOS under-window material has no
  // counterpart here, so the shell draws an opaque window.
  bool transparent = true;
  bool hidden_title = true;
  std::string title_bar_style = "overlay";
  bool resizable = true;
  bool maximizable = true;
  bool decorations = true;
  bool visible = true;
  bool focus = true;
  bool drag_drop_enabled = true;
};

struct PackageInfo {
  std::string name = "Pelmora";
  SemanticVersion version;
  std::string authors = "brakwin";
  std::string description = "Pelmora";
  std::string crate_name = "pelmora";
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowConfig> windows;
  // No content security policy is configured here; the shell adds its own
  // policy when it serves the page.
  bool asset_protocol_enabled = false;
  bool private_apis = true;
  bool inject_global_interface = false;
  std::string dev_url;
  std::string frontend_dist = "../dist";
  bool packaging_active = true;
  std::vector<std::string> icons;
  std::map<std::string, Json> services;
  PackageInfo package;
};

// Builds the table; a built-in value that does not parse stops the process,
// since that is a defect of the build, not a run-time condition.
AppConfig build_app_config();

}  // namespace pelmora::config
