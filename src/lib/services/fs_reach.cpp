/*
 * Decides whether the page may touch a path: check_reach refuses any path with a ".." part, turns
 * the rest into its prepared form, then applies deny patterns, allow patterns and finally the
 * run's allowances. Preparation normalizes, follows dangling links by hand and resolves the
 * existing part canonically, so the patterns judge where an operation would land. RunAllowances
 * keeps its patterns under a mutex.
 */
#include "lib/services/fs_reach.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

// Links that lead to links are followed this far, like the system does.
constexpr int kMostLinksFollowed = 40;

bool has_parent_component(const fs::path& path) {
  for (const auto& part : path) {
    if (part == "..") return true;
  }
  return false;
}

bool any_covers(const std::vector<PathPattern>& patterns, const fs::path& path) {
  for (const auto& pattern : patterns) {
    if (pattern.matches(path)) return true;
  }
  return false;
}

bool is_link(const fs::path& path) {
  std::error_code ignored;
  return fs::is_symlink(fs::symlink_status(path, ignored));
}

fs::path without_trailing_separator(fs::path path) {
  // Turns "/home/" into "/home" so a trailing slash is judged like the bare folder; the root path
  // is left alone.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) return path.parent_path();
  return path;
}

}  // namespace

std::string forbidden_path_message(const std::string& path) { return "forbidden path: " + path; }

Result<fs::path> prepare_path(const std::string& raw) {
  fs::path path = without_trailing_separator(fs::path(raw).lexically_normal());
  if (raw.empty() || !path.is_absolute()) return fail(forbidden_path_message(raw));
  // A dangling link would otherwise be judged by its own name and lead a
  // write wherever it points.
  for (int followed = 0; is_link(path); ++followed) {
    std::error_code missing;
    // Only links whose target does not exist are followed here; a link to something existing stops
    // the loop, and weakly_canonical resolves it below.
    if (fs::exists(path, missing)) break;
    if (followed == kMostLinksFollowed) return fail(forbidden_path_message(raw));
    std::error_code error;
    fs::path target = fs::read_symlink(path, error);
    if (error) return fail(forbidden_path_message(raw));
    // A relative target is taken from the link's folder: link /a/b with target c gives /a/c.
    if (target.is_relative()) target = path.parent_path() / target;
    path = target.lexically_normal();
  }
  // The canonical form of the longest prefix that exists, the rest as named.
  std::error_code error;
  fs::path prepared = fs::weakly_canonical(path, error);
  if (error) return fail(forbidden_path_message(raw));
  return without_trailing_separator(prepared.lexically_normal());
}

void RunAllowances::add_file(const fs::path& file) {
  auto prepared = prepare_path(file.string());
  if (!prepared) return;
  std::lock_guard lock(mutex_);
  patterns_.push_back(PathPattern::exactly(*prepared));
}

void RunAllowances::add_folder(const fs::path& folder, bool recursive) {
  auto prepared = prepare_path(folder.string());
  if (!prepared) return;
  std::lock_guard lock(mutex_);
  patterns_.push_back(PathPattern::exactly(*prepared));
  // The exact pattern covers the folder itself; the second covers either its direct entries or
  // everything below it.
  patterns_.push_back(recursive ? PathPattern::everything_below(*prepared) : PathPattern::entries_of(*prepared));
}

bool RunAllowances::covers(const fs::path& prepared) const {
  std::lock_guard lock(mutex_);
  return any_covers(patterns_, prepared);
}

ReachRules reach_rules(const std::vector<std::string>& allowed, const std::vector<std::string>& denied,
                       const PathVariables& variables) {
  ReachRules rules;
  for (const auto& text : allowed) {
    if (auto pattern = PathPattern::from_scope(text, variables)) rules.allow.push_back(std::move(*pattern));
  }
  for (const auto& text : denied) {
    if (auto pattern = PathPattern::from_scope(text, variables)) rules.deny.push_back(std::move(*pattern));
  }
  return rules;
}

Result<fs::path> check_reach(const std::string& path, const ReachRules& rules, const RunAllowances* allowances) {
  // Tested on the raw text before preparation, because normalizing would erase the ".." and the
  // page must get the traversal sentence instead.
  if (has_parent_component(fs::path(path))) return fail(kTraversalRefusal);
  auto prepared = prepare_path(path);
  if (!prepared) return prepared;
  // Deny comes first, so a deny entry wins even where an allow entry or a run allowance also
  // covers the path.
  if (any_covers(rules.deny, *prepared)) return fail(forbidden_path_message(path));
  if (any_covers(rules.allow, *prepared)) return prepared;
  if (allowances != nullptr && allowances->covers(*prepared)) return prepared;
  return fail(forbidden_path_message(path));
}

}  // namespace pelmora::services
