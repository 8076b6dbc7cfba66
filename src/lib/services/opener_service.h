#pragma once
// The opener: hands web, mail and telephone addresses and folders below the
// home folder to the system's default handler. Each request is tested
// against the opener's scope first; the launching itself is the window
// shell's (the system call lives with the other desktop code).
#include <functional>
#include <optional>
#include <string>

#include "core/result.h"
#include "lib/services/path_pattern.h"
#include "lib/services/service.h"

namespace pelmora::services {

// Opens a URI ("https://…", "file:///…") with the system's default handler.
using UriLauncher = std::function<Status(const std::string& uri)>;

// Passes the URL or refuses it with "Not allowed to open url {}{}".
Status check_open_url(const std::string& url, const std::optional<std::string>& program,
                      const std::vector<std::string>& url_patterns);

// Passes a folder below the scope's paths (answering its prepared form) or
// refuses it with "Not allowed to open path {}{}". Files are refused: the
// one caller shows a notebook folder, and opening a file would run whatever
// program the file type names.
Result<std::filesystem::path> check_open_path(const std::string& path, const std::optional<std::string>& program,
                                              const std::vector<std::string>& allowed,
                                              const std::vector<std::string>& denied, const PathVariables& variables);

class OpenerService final : public Service {
 public:
  OpenerService(PathVariables variables, UriLauncher launch)
      : variables_(std::move(variables)), launch_(std::move(launch)) {}
  bool handle(ServiceCall call, Respond respond) override;

 private:
  Result<Json> open_url(const ServiceCall& call) const;
  Result<Json> open_path(const ServiceCall& call) const;

  PathVariables variables_;
  UriLauncher launch_;
};

}  // namespace pelmora::services
