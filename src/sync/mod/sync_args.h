#pragma once
// The argument record of the sync commands, sent by the page under `args`.
#include <string>
#include <vector>

namespace pelmora::sync {

struct SyncArgs {
  std::string api_base;
  std::string device_token;
  std::string orvel_home;
  std::string device_name;
  std::vector<std::string> starter_hashes;
};

}  // namespace pelmora::sync
