/*
 * Compiles path patterns into a list of components and matches absolute paths against them.
 * from_scope splits the text on slashes, turns a leading $HOME or $APPDATA into the literal
 * components of that folder, and marks each later component as literal, glob or any-depth.
 * exactly, entries_of and everything_below build the same kind of list from a folder. matches
 * splits the path below its root and walks both lists with match_from, which tries several splits
 * only at any-depth components.
 */
#include "lib/services/path_pattern.h"

#include "config/permission_table.h"

namespace pelmora::services {
namespace {

bool is_hidden(const std::string& component) { return !component.empty() && component.front() == '.'; }

// Empty segments are dropped, so "/a//b/" gives ["a", "b"] and the leading slash leaves no trace.
// from_scope checks whether the text is absolute itself.
std::vector<std::string> split_pattern(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t slash = text.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? text.size() : slash;
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::vector<std::string> path_components(const std::filesystem::path& path) {
  std::vector<std::string> parts;
  for (const auto& part : path.relative_path()) {
    // The empty element that a trailing slash produces is skipped, so "/h/u/" gives ["h", "u"],
    // the same as "/h/u".
    if (!part.empty()) parts.push_back(part.string());
  }
  return parts;
}

PathPattern PathPattern::literal_components(const std::filesystem::path& path) {
  PathPattern pattern;
  for (auto& part : path_components(path)) pattern.components_.push_back({Kind::Literal, std::move(part)});
  return pattern;
}

std::optional<PathPattern> PathPattern::from_scope(std::string_view text, const PathVariables& variables) {
  std::vector<std::string> parts = split_pattern(text);
  PathPattern pattern;
  std::size_t first = 0;
  // A variable must be the whole first segment: "$HOME/x" expands, but "$HOMEX/x" or a variable
  // whose folder is empty or relative gives nothing. front() is never taken on an empty segment,
  // since the split drops them.
  if (!parts.empty() && parts.front().front() == '$') {
    const std::filesystem::path* folder = nullptr;
    if (parts.front() == "$HOME") folder = &variables.home;
    if (parts.front() == "$APPDATA") folder = &variables.app_data;
    if (folder == nullptr || folder->empty() || !folder->is_absolute()) return std::nullopt;
    pattern = literal_components(*folder);
    first = 1;
  } else if (text.empty() || text.front() != '/') {
    return std::nullopt;
  }
  for (std::size_t i = first; i < parts.size(); ++i) {
    // Only a whole "**" segment is any-depth. Segments such as "a**" or "*.md" are globs.
    const bool wild = parts[i].find_first_of("*?") != std::string::npos;
    if (parts[i] == "**") {
      pattern.components_.push_back({Kind::AnyDepth, {}});
    } else {
      pattern.components_.push_back({wild ? Kind::Glob : Kind::Literal, parts[i]});
    }
  }
  return pattern;
}

PathPattern PathPattern::exactly(const std::filesystem::path& path) { return literal_components(path); }

PathPattern PathPattern::entries_of(const std::filesystem::path& folder) {
  PathPattern pattern = literal_components(folder);
  pattern.components_.push_back({Kind::Glob, "*"});
  return pattern;
}

PathPattern PathPattern::everything_below(const std::filesystem::path& folder) {
  PathPattern pattern = literal_components(folder);
  pattern.components_.push_back({Kind::AnyDepth, {}});
  return pattern;
}

bool PathPattern::matches(const std::filesystem::path& path) const {
  if (!path.is_absolute()) return false;
  return match_from(components_, 0, path_components(path), 0);
}

bool PathPattern::match_from(const std::vector<Component>& pattern, std::size_t p, const std::vector<std::string>& path,
                             std::size_t c) {
  if (p == pattern.size()) return c == path.size();
  const Component& component = pattern[p];
  if (component.kind == Kind::AnyDepth) {
    // At the end it must cover at least one component; inside, any number.
    const std::size_t least = p + 1 == pattern.size() ? 1 : 0;
    // With pattern [h, **] and path "/h", no component is left after h, so no try takes one and
    // the match fails. For "/h/a/b", the try that takes two components succeeds.
    for (std::size_t taken = 0; c + taken <= path.size(); ++taken) {
      // Every component swallowed by "**" must be visible. A hidden one also ends all longer
      // tries, since they would swallow it too.
      if (taken > 0 && is_hidden(path[c + taken - 1])) return false;
      if (taken >= least && match_from(pattern, p + 1, path, c + taken)) return true;
    }
    return false;
  }
  if (c == path.size()) return false;
  const std::string& part = path[c];
  // A hidden path component needs a pattern component that starts with ".", such as ".config" or
  // ".*".
  if (is_hidden(part) && !is_hidden(component.text)) return false;
  const bool same =
      component.kind == Kind::Literal ? component.text == part : config::glob_matches(component.text, part);
  return same && match_from(pattern, p + 1, path, c + 1);
}

}  // namespace pelmora::services
