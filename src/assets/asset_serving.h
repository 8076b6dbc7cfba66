#pragma once
// How a request of the webview for the app's own scheme is answered.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_provider.h"

namespace pelmora::assets {

struct AssetResponse {
  int status = 200;
  std::string content_type;
  std::vector<std::uint8_t> body;
};

// The key a request path names: query and fragment dropped, percent-decoded,
// a leading "/" added, and "/" or an empty path meaning the index page.
std::string key_for_request_path(std::string_view path);
std::string content_type_for_key(std::string_view key);

// Serves the named file; a path that names none gets the index page, and a
// missing or damaged index page gives status 500.
AssetResponse serve_asset(const AssetProvider& provider, std::string_view request_path);

}  // namespace pelmora::assets
