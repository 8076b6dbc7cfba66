#pragma once
// Path patterns of the file-system scope. "**" stands for any number of
// whole path components ("/**" at the end for at least one, so a folder's
// pattern never covers the folder itself), "*" for any run of characters
// inside one component and "?" for one character. A component that begins
// with "." is matched only by a pattern component that begins with "."
// itself, so no wildcard ever reaches a hidden file or folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora::services {

// The folders that "$HOME" and "$APPDATA" stand for at the start of a pattern.
struct PathVariables {
  std::filesystem::path home;
  std::filesystem::path app_data;
};

class PathPattern {
 public:
  // A pattern of the permission table; nothing when it names an unknown
  // variable or one without a folder, or is not absolute.
  static std::optional<PathPattern> from_scope(std::string_view text, const PathVariables& variables);
  // Exactly this path, taken literally even when it holds "*".
  static PathPattern exactly(const std::filesystem::path& path);
  // The entries directly inside a folder.
  static PathPattern entries_of(const std::filesystem::path& folder);
  // Everything below a folder, at any depth.
  static PathPattern everything_below(const std::filesystem::path& folder);

  // `path` must be absolute and lexically normal.
  bool matches(const std::filesystem::path& path) const;

 private:
  enum class Kind { Literal, Glob, AnyDepth };
  struct Component {
    Kind kind;
    std::string text;
  };

  static PathPattern literal_components(const std::filesystem::path& path);
  static bool match_from(const std::vector<Component>& pattern, std::size_t p, const std::vector<std::string>& path,
                         std::size_t c);

  std::vector<Component> components_;
};

// The components of an absolute path below its root.
std::vector<std::string> path_components(const std::filesystem::path& path);

}  // namespace pelmora::services
