#pragma once
// The path service: the user's and the application's folders by name, and
// joining path parts. It touches no file.
#include <filesystem>
#include <string_view>

#include "core/result.h"
#include "lib/services/service.h"

namespace pelmora::services {

// "home", "appData", "appLog" or "document".
Result<std::filesystem::path> resolve_directory(std::string_view name);

// The Documents folder as the user's folder settings name it, else
// ~/Documents.
std::filesystem::path documents_dir(const std::filesystem::path& home, const std::filesystem::path& config_home);

class PathService final : public Service {
 public:
  bool handle(ServiceCall call, Respond respond) override;
};

}  // namespace pelmora::services
