/*
 * Builds the permission table by granting each listed service command to window "main" for the
 * application's own pages, then attaches the path and URL scopes. find_grants looks a
 * "service:<service>|<command>" identifier up in that table. It drops grants whose call context
 * differs from the caller's and keeps those whose window or webview patterns match the caller's
 * labels. glob_matches is the one matcher for both label and URL patterns.
 */
#include "config/permission_table.h"

#include <utility>

namespace pelmora::config {
namespace {

// The views refer to string literals, which have static storage, so the list stays valid after
// granted_commands returns.
struct ServiceGrants {
  std::string_view service;
  std::vector<std::string_view> commands;
};

// Every command the web UI may reach, by service. Granting more than the web
// UI calls is deliberate: a granted command that no service implements
// answers "not found" instead of "not allowed".
std::vector<ServiceGrants> granted_commands() {
  return {
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "supports_multiple_windows",
        "shell_version", "version"}},
      {"dialog", {"message", "open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"fs",
       {"copy_file", "create", "exists", "mkdir", "read_dir", "read_file", "read_text_file", "read_text_file_lines",
        "read_text_file_lines_next", "remove", "rename", "write_text_file"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      {"opener", {"open_path", "open_url", "reveal_item_in_dir"}},
      {"path", {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
      {"process", {"exit", "restart"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_icon_with_as_template", "set_menu",
        "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
      {"updater", {"check", "download", "download_and_install", "install"}},
      {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {"activity_name",
        "available_monitors",
        "current_monitor",
        "cursor_position",
        "get_all_windows",
        "inner_position",
        "inner_size",
        "internal_toggle_maximize",
        "is_always_on_top",
        "is_closable",
        "is_decorated",
        "is_enabled",
        "is_focused",
        "is_fullscreen",
        "is_maximizable",
        "is_maximized",
        "is_minimizable",
        "is_minimized",
        "is_resizable",
        "is_visible",
        "monitor_from_point",
        "outer_position",
        "outer_size",
        "primary_monitor",
        "scale_factor",
        "scene_identifier",
        "start_dragging",
        "theme",
        "title"}},
  };
}

Json path_entry(std::string_view pattern) { return Json{{"path", pattern}}; }
Json url_entry(std::string_view pattern) { return Json{{"url", pattern}}; }

// An empty pattern list never matches, so a grant without webview patterns is decided by its
// window patterns alone.
bool any_matches(const std::vector<std::string>& patterns, std::string_view label) {
  for (const auto& pattern : patterns) {
    if (glob_matches(pattern, label)) return true;
  }
  return false;
}

// A local grant covers every local page and no remote one; a remote grant covers only remote pages
// whose address matches its URL pattern.
bool context_matches(const CallContext& grant, const CallOrigin& origin) {
  if (grant.local != origin.local) return false;
  return grant.local || glob_matches(grant.url_pattern, origin.page_url);
}

}  // namespace

// Example: ("fs", "read_text_file") gives "service:fs|read_text_file".
std::string service_identifier(std::string_view service, std::string_view command) {
  std::string identifier(kServicePrefix);
  identifier.append(service).append("|").append(command);
  return identifier;
}

PermissionTable build_permission_table() {
  PermissionTable table;
  // Every grant is copied from this: local pages only, window label "main", no webview patterns
  // and no scope number.
  const CommandGrant main_window{CallContext{}, {"main"}, {}, std::nullopt};
  for (const auto& [service, commands] : granted_commands()) {
    for (const auto command : commands) {
      CommandGrant grant = main_window;
      // Only opener's open_path carries scope number 1, which keys the command scope set below.
      if (service == "opener" && command == "open_path") grant.scope_number = 1;
      // Indexing creates the identifier's list on first use; a command listed twice would gain a
      // second grant, not replace the first.
      table.granted[service_identifier(service, command)].push_back(std::move(grant));
    }
  }

  table.command_scopes[1] = ScopeRule{{path_entry("$HOME/**")}, {}};
  // The application data folder lies under a hidden folder of the home
  // folder (~/.local/share), which "$HOME/**" never reaches; the settings
  // file lives there, so that one folder is allowed by name.
  table.service_scopes["fs"] =
      ScopeRule{{path_entry("$HOME/**"), path_entry("$APPDATA"), path_entry("$APPDATA/**")}, {}};
  table.service_scopes["opener"] =
      ScopeRule{{url_entry("mailto:*"), url_entry("tel:*"), url_entry("http://*"), url_entry("https://*")}, {}};
  table.checks_own_commands = false;
  return table;
}

std::vector<CommandGrant> find_grants(const PermissionTable& table, std::string_view identifier,
                                      std::string_view window_label, std::string_view webview_label,
                                      const CallOrigin& origin) {
  const std::string key(identifier);
  // A refused identifier yields nothing even if it is also granted; this table's refused map stays
  // empty.
  if (table.refused.count(key) != 0) return {};
  auto found = table.granted.find(key);
  if (found == table.granted.end()) return {};
  std::vector<CommandGrant> applying;
  for (const auto& grant : found->second) {
    if (!context_matches(grant.call_context, origin)) continue;
    // Either label list is enough. The main-window grants have no webview patterns, so a call from
    // window "main" matches whatever its webview label. "main2" fails because a pattern must cover
    // the whole label.
    if (any_matches(grant.webview_patterns, webview_label) || any_matches(grant.window_patterns, window_label)) {
      applying.push_back(grant);
    }
  }
  return applying;
}

// Trace of "ma*" against "main": "m" and "a" match, and the star at index 2 records resume point
// 2. The pattern then ends, so each step falls back to just after the star and lets it absorb "i",
// then "n". When the text runs out, p equals the pattern length, so it matches.
bool glob_matches(std::string_view pattern, std::string_view text) {
  // Iterative matching with one backtrack point: the last "*" seen.
  std::size_t p = 0, t = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string_view::npos) {
      // No direct match here: the last star takes one more text character and matching restarts
      // just after it.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace pelmora::config
