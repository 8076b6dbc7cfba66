#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace pelmora::config {

struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  friend auto operator<=>(const SemanticVersion&, const SemanticVersion&) = default;
};

// "MAJOR.MINOR.PATCH" with no pre-release or build part; anything else is nullopt.
std::optional<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace pelmora::config
