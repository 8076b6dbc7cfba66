#pragma once
// The effective permission table: which commands of the shell's services the
// web UI may call, from which window and kind of page, and the scopes that
// bound the paths and URLs those services accept. Built once at start-up and
// read-only afterwards.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

namespace pelmora::config {

// A service command is identified as "service:<service>|<command>"; the
// application's own native commands go by their bare names.
inline constexpr std::string_view kServicePrefix = "service:";

std::string service_identifier(std::string_view service, std::string_view command);

struct CallContext {
  bool local = true;        // one of the application's own pages
  std::string url_pattern;  // for a remote context: the page addresses it covers
};

struct CommandGrant {
  CallContext call_context;
  std::vector<std::string> window_patterns;
  std::vector<std::string> webview_patterns;
  std::optional<std::uint64_t> scope_number;
};

// Entries are value trees; every entry of this application is an object with
// one key, "path" or "url".
struct ScopeRule {
  std::vector<Json> allow_entries;
  std::vector<Json> deny_entries;
};

struct PermissionTable {
  std::map<std::string, std::vector<CommandGrant>> granted;
  std::map<std::string, std::vector<CommandGrant>> refused;
  std::map<std::uint64_t, ScopeRule> command_scopes;
  std::map<std::string, ScopeRule> service_scopes;
  bool checks_own_commands = false;
};

// The calling page as the gate sees it.
struct CallOrigin {
  bool local = true;
  std::string page_url;
};

PermissionTable build_permission_table();

// The grants that apply to a call, in list order; empty when none does.
std::vector<CommandGrant> find_grants(const PermissionTable& table, std::string_view identifier,
                                      std::string_view window_label, std::string_view webview_label,
                                      const CallOrigin& origin);

// A label or URL pattern tested against the whole text: "*" stands for any
// run of characters and "?" for one; everything else matches itself.
bool glob_matches(std::string_view pattern, std::string_view text);

}  // namespace pelmora::config
