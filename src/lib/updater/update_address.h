#pragma once
// Which addresses the updater may fetch from: HTTPS only, and plain HTTP
// for the loopback host alone, where the tests serve their manifests.
#include <string>

namespace pelmora::updater {

bool is_acceptable_update_url(const std::string& url);

}  // namespace pelmora::updater
