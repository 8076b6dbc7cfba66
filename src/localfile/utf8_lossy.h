#pragma once
#include <string>
#include <string_view>

namespace pelmora::localfile {

// The bytes as UTF-8, each invalid sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace pelmora::localfile
