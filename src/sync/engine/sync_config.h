#pragma once
// The configuration of one sync run, built from the command's arguments.
#include <filesystem>
#include <string>
#include <vector>

namespace pelmora::sync::engine {

struct SyncConfig {
  std::string api_base;
  std::string device_token;
  // The notebook home exactly as the page sent it.
  std::filesystem::path notebook_root;
  std::filesystem::path state_path;
  std::string device_name;
  // Digests of the untouched starter notes; see normalized_template_hash.
  std::vector<std::string> starter_hashes;
};

}  // namespace pelmora::sync::engine
