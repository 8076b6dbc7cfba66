#pragma once
// The file system's reach test: which paths the web UI may touch. A path is
// tested in the form the operation would really reach (a link's target, the
// canonical form, or for a path that does not exist yet its longest existing
// prefix resolved), so no link leads the page out of its reach.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/result.h"
#include "lib/services/path_pattern.h"

namespace pelmora::services {

inline constexpr const char* kTraversalRefusal = "cannot traverse directory, rewrite the path without the use of `../`";
std::string forbidden_path_message(const std::string& path);

// The path the reach test looks at; a failure when the path is relative or a
// link or the canonical form cannot be read.
Result<std::filesystem::path> prepare_path(const std::string& path);

// What the user picked in a dialog or dropped on the window during this run.
// Guarded by its own lock: dialogs and drops add while commands test.
class RunAllowances {
 public:
  void add_file(const std::filesystem::path& file);
  // The folder and the entries directly inside it, or with `recursive`
  // everything below it.
  void add_folder(const std::filesystem::path& folder, bool recursive);
  bool covers(const std::filesystem::path& prepared) const;

 private:
  mutable std::mutex mutex_;
  std::vector<PathPattern> patterns_;
};

struct ReachRules {
  std::vector<PathPattern> allow;
  std::vector<PathPattern> deny;
};

ReachRules reach_rules(const std::vector<std::string>& allowed, const std::vector<std::string>& denied,
                       const PathVariables& variables);

// Passes the path (answering its prepared form) or refuses it with the
// sentence the page sees.
Result<std::filesystem::path> check_reach(const std::string& path, const ReachRules& rules,
                                          const RunAllowances* allowances);

}  // namespace pelmora::services
