/*
 * Decides whether a URL or a folder may be opened, and passes what is allowed to the launcher
 * given at construction. A URL passes when any scope pattern matches it. A path must hold no ".."
 * component, be accepted by prepare_path, match no deny pattern and at least one allow pattern,
 * and be an existing folder; its prepared form is then launched as a percent-escaped file URI.
 * Naming a program refuses either kind of request, and handle answers through respond on the
 * calling thread.
 */
#include "lib/services/opener_service.h"

#include "config/permission_table.h"
#include "lib/services/fs_reach.h"
#include "lib/services/service_args.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

std::string with_program(const std::optional<std::string>& program) {
  return program ? " with " + *program : std::string();
}

Failure url_refusal(const std::string& url, const std::optional<std::string>& program) {
  return fail("Not allowed to open url " + url + with_program(program));
}

Failure path_refusal(const std::string& path, const std::optional<std::string>& program) {
  return fail("Not allowed to open path " + path + with_program(program));
}

// A file URI with every byte outside the unreserved set and "/" escaped.
std::string file_uri(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const unsigned char byte : path.string()) {
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (plain) {
      uri += static_cast<char>(byte);
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    }
  }
  return uri;
}

}  // namespace

Status check_open_url(const std::string& url, const std::optional<std::string>& program,
                      const std::vector<std::string>& url_patterns) {
  // Any named program is refused, and the sentence ends with " with " and its name.
  if (program) return url_refusal(url, program);
  for (const auto& pattern : url_patterns) {
    // The first matching pattern passes, so an empty pattern list refuses every URL.
    if (config::glob_matches(pattern, url)) return ok_status();
  }
  return url_refusal(url, program);
}

Result<fs::path> check_open_path(const std::string& path, const std::optional<std::string>& program,
                                 const std::vector<std::string>& allowed, const std::vector<std::string>& denied,
                                 const PathVariables& variables) {
  if (program) return path_refusal(path, program);
  // ".." is checked on the raw text before preparing it, so "home/Orvel/../Orvel" is refused even
  // though it names an allowed folder.
  for (const auto& part : fs::path(path)) {
    if (part == "..") return path_refusal(path, program);
  }
  auto prepared = prepare_path(path);
  if (!prepared) return path_refusal(path, program);
  const ReachRules rules = reach_rules(allowed, denied, variables);
  // Deny patterns are tried first and win over any allow pattern.
  for (const auto& pattern : rules.deny) {
    if (pattern.matches(*prepared)) return path_refusal(path, program);
  }
  bool reached = false;
  // Once one allow pattern has matched, short-circuiting skips the rest.
  for (const auto& pattern : rules.allow) reached = reached || pattern.matches(*prepared);
  std::error_code error;
  // The is_directory error is ignored, so missing paths and files both fail here with the same
  // refusal.
  if (!reached || !fs::is_directory(*prepared, error)) return path_refusal(path, program);
  // The prepared form, not the caller's text, is what open_path launches.
  return prepared;
}

Result<Json> OpenerService::open_url(const ServiceCall& call) const {
  const ServiceArgs args(call.command, call.args);
  auto url = args.string("url");
  if (!url) return url.failure();
  auto program = args.optional_string("with");
  if (!program) return program.failure();
  const Status allowed = check_open_url(*url, *program, call.scope.allowed("url"));
  if (!allowed) return allowed.failure();
  // A launcher failure is answered as it is.
  const Status launched = launch_(*url);
  if (!launched) return launched.failure();
  return Json(nullptr);
}

Result<Json> OpenerService::open_path(const ServiceCall& call) const {
  const ServiceArgs args(call.command, call.args);
  auto path = args.string("path");
  if (!path) return path.failure();
  auto program = args.optional_string("with");
  if (!program) return program.failure();
  auto folder = check_open_path(*path, *program, call.scope.allowed("path"), call.scope.denied("path"), variables_);
  if (!folder) return folder.failure();
  const Status launched = launch_(file_uri(*folder));
  if (!launched) return launched.failure();
  return Json(nullptr);
}

// Both commands run and answer before handle returns true. Other names return false without
// calling respond.
bool OpenerService::handle(ServiceCall call, Respond respond) {
  if (call.command == "open_url") {
    respond(open_url(call));
  } else if (call.command == "open_path") {
    respond(open_path(call));
  } else {
    return false;
  }
  return true;
}

}  // namespace pelmora::services
