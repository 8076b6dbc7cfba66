/*
 * Parses "MAJOR.MINOR.PATCH" by reading three decimal numbers in turn, each but the last followed
 * by a dot, and the last ending the text.
 */
#include "config/semantic_version.h"

#include <charconv>

namespace pelmora::config {
namespace {

// Reads digits from the front of text into out and moves text past them, so the caller next sees
// the following character, normally the dot.
bool take_number(std::string_view& text, std::uint64_t& out) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  // A leading zero is only allowed for the number zero itself.
  if (text.front() == '0' && text.size() > 1 && text[1] >= '0' && text[1] <= '9') return false;
  const auto* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, out);
  // A number too large for 64 bits gives result_out_of_range, which rejects the whole version.
  if (error != std::errc()) return false;
  text.remove_prefix(static_cast<std::size_t>(ptr - text.data()));
  return true;
}

}  // namespace

std::optional<SemanticVersion> parse_semantic_version(std::string_view text) {
  SemanticVersion version;
  if (!take_number(text, version.major) || text.empty() || text.front() != '.') return std::nullopt;
  text.remove_prefix(1);
  if (!take_number(text, version.minor) || text.empty() || text.front() != '.') return std::nullopt;
  text.remove_prefix(1);
  if (!take_number(text, version.patch) || !text.empty()) return std::nullopt;
  return version;
}

}  // namespace pelmora::config
