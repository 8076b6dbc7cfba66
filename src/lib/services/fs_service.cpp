/*
 * Runs the file-system commands of the service layer. A command name is looked up in a fixed
 * table, its arguments are read through ServiceArgs, and every path argument passes check_reach
 * before any disk access. Each command answers either a JSON value or a failure sentence.
 * FsService::handle claims only names found in that table, moves the call onto the task pool,
 * builds the reach rules there from the call's "path" scope and the service's path variables, and
 * passes the result to respond. run_fs_command does the same work synchronously for callers that
 * already hold rules.
 */
#include "lib/services/fs_service.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "lib/services/service_args.h"
#include "localfile/utf8_lossy.h"
#include "sync/crypto/encoding.h"

namespace pelmora::services {
namespace {

namespace fs = std::filesystem;

// Bundles what each command needs. It holds only references, so it must not outlive the arguments,
// rules and allowances given to run_fs_command.
struct Context {
  const ServiceArgs& args;
  const ReachRules& rules;
  const RunAllowances& allowances;

  // The named path argument after the reach test.
  Result<std::string> path(std::string_view key) const {
    // A missing argument fails before the reach test runs. On success the caller's text comes back
    // unchanged, not a prepared form, so the operation acts on the same spelling that passed the
    // test.
    auto text = args.string(key);
    if (!text) return text;
    auto reached = check_reach(*text, rules, &allowances);
    if (!reached) return reached.failure();
    return text;
  }
};

std::string reason(const std::error_code& error) { return error.message(); }

// Builds sentences such as "failed to open /h/a.md: No such file or directory", which is the form
// the tests compare against.
Failure failed(std::string_view what, const std::string& path, const std::string& why) {
  return fail("failed to " + std::string(what) + " " + path + ": " + why);
}

Result<std::string> read_bytes(const std::string& path) {
  std::error_code error;
  // A folder is refused with its own sentence before opening. The is_directory error is ignored,
  // so a missing path goes on to fail at the open instead.
  if (fs::is_directory(path, error)) return failed("read", path, "it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return failed("open", path, std::strerror(errno));
  // The whole file is read into memory at once.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return failed("read", path, std::strerror(errno));
  return bytes;
}

// Reads one value; the first failure ends the command. `var` is the name
// being declared, so it cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PELMORA_TAKE(var, expr) \
  auto var = (expr);            \
  if (!var) return var.failure();
// NOLINTEND(bugprone-macro-parentheses)

Result<Json> read_text_file(const Context& c) {
  PELMORA_TAKE(path, c.path("path"));
  PELMORA_TAKE(bytes, read_bytes(*path));
  return Json(localfile::utf8_lossy(*bytes));
}

Result<Json> read_file(const Context& c) {
  PELMORA_TAKE(path, c.path("path"));
  PELMORA_TAKE(bytes, read_bytes(*path));
  // Unlike read_text_file, this answers the exact bytes as base64 text.
  return Json(sync::crypto::base64_encode(sync::crypto::as_bytes(*bytes)));
}

Result<Json> write_text_file(const Context& c) {
  PELMORA_TAKE(path, c.path("path"));
  PELMORA_TAKE(contents, c.args.string("contents"));
  // trunc replaces any existing contents and a missing file is created. A missing parent folder
  // makes the open fail.
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  if (!out) return failed("open", *path, std::strerror(errno));
  out.write(contents->data(), static_cast<std::streamsize>(contents->size()));
  // Closing before the check makes a failed final flush count as a write failure.
  out.close();
  if (!out) return failed("write", *path, std::strerror(errno));
  return Json(nullptr);
}

Result<Json> mkdir(const Context& c) {
  PELMORA_TAKE(path, c.path("path"));
  PELMORA_TAKE(recursive, c.args.flag("recursive", false));
  std::error_code error;
  // With "recursive", create_directories also makes missing parents and does not fail on an
  // existing folder. Otherwise create_directory returns false without an error when the path
  // exists, and that case is refused. Real failures fall through to the error check.
  if (*recursive) {
    fs::create_directories(*path, error);
  } else if (!fs::create_directory(*path, error) && !error) {
    return failed("create the folder", *path, "it already exists");
  }
  if (error) return failed("create the folder", *path, reason(error));
  return Json(nullptr);
}

Result<Json> exists(const Context& c) {
  PELMORA_TAKE(path, c.path("path"));
  std::error_code error;
  const bool found = fs::exists(*path, error);
  // A missing path answers false rather than failing. Other lookup errors, such as a denied
  // permission, are failures.
  if (error && error != std::errc::no_such_file_or_directory) return failed("look at", *path, reason(error));
  return Json(found);
}

Result<Json> read_dir(const Context& c) {
  PELMORA_TAKE(path, c.path("path"));
  std::error_code error;
  fs::directory_iterator listing(*path, error);
  if (error) return failed("read the folder", *path, reason(error));
  std::vector<Json> entries;
  for (const auto& entry : listing) {
    std::error_code kind_error;
    // symlink_status does not follow links, so a link to a folder is listed with isSymlink true
    // and isDirectory false. A failed lookup is ignored and leaves all three flags false.
    const fs::file_status status = entry.symlink_status(kind_error);
    entries.push_back(Json{{"name", localfile::utf8_lossy(entry.path().filename().string())},
                           {"isDirectory", fs::is_directory(status)},
                           {"isFile", fs::is_regular_file(status)},
                           {"isSymlink", fs::is_symlink(status)}});
  }
  // Names are ordered byte-wise, so "Journal" sorts before "moved.md" because uppercase letters
  // precede lowercase ones.
  std::sort(entries.begin(), entries.end(),
            [](const Json& a, const Json& b) { return a["name"].get<std::string>() < b["name"].get<std::string>(); });
  return Json(std::move(entries));
}

Result<Json> rename(const Context& c) {
  // Both paths pass the reach test before anything moves. A refused "from" ends the command before
  // "to" is even read.
  PELMORA_TAKE(from, c.path("from"));
  PELMORA_TAKE(to, c.path("to"));
  std::error_code error;
  fs::rename(*from, *to, error);
  if (error) return fail("failed to rename " + *from + " to " + *to + ": " + reason(error));
  return Json(nullptr);
}

Result<Json> copy_file(const Context& c) {
  PELMORA_TAKE(from, c.path("from"));
  PELMORA_TAKE(to, c.path("to"));
  std::error_code error;
  // overwrite_existing replaces an existing target file instead of failing.
  fs::copy_file(*from, *to, fs::copy_options::overwrite_existing, error);
  if (error) return fail("failed to copy " + *from + " to " + *to + ": " + reason(error));
  return Json(nullptr);
}

Result<Json> remove(const Context& c) {
  PELMORA_TAKE(path, c.path("path"));
  PELMORA_TAKE(recursive, c.args.flag("recursive", false));
  std::error_code error;
  // The path is looked up without following links, so a link to a folder is removed as a link and
  // never emptied by remove_all. A lookup error ends the command before anything is removed.
  const fs::file_status status = fs::symlink_status(*path, error);
  if (error) return failed("remove", *path, reason(error));
  if (fs::is_directory(status) && *recursive) {
    fs::remove_all(*path, error);
  } else {
    // This branch is taken for files, links, and folders without "recursive". fs::remove fails on
    // a folder that still has entries.
    fs::remove(*path, error);
  }
  if (error) return failed("remove", *path, reason(error));
  return Json(nullptr);
}

#undef PELMORA_TAKE

using Command = Result<Json> (*)(const Context&);

// The element count must match the number of entries listed. Names must be unique, since find
// returns the first match of a linear scan.
constexpr std::array<std::pair<std::string_view, Command>, 9> kCommands{{
    {"copy_file", copy_file},
    {"exists", exists},
    {"mkdir", mkdir},
    {"read_dir", read_dir},
    {"read_file", read_file},
    {"read_text_file", read_text_file},
    {"remove", remove},
    {"rename", rename},
    {"write_text_file", write_text_file},
}};

Command find(std::string_view name) {
  for (const auto& [command, body] : kCommands) {
    if (command == name) return body;
  }
  return nullptr;
}

}  // namespace

bool is_fs_command(std::string_view command) { return find(command) != nullptr; }

Result<Json> run_fs_command(const ServiceCall& call, const ReachRules& rules, const RunAllowances& allowances) {
  const Command body = find(call.command);
  // Only reached through run_fs_command, since handle filters out unknown names first.
  if (body == nullptr) return fail("Command " + call.command + " not found");
  const ServiceArgs args(call.command, call.args);
  return body(Context{args, rules, allowances});
}

bool FsService::handle(ServiceCall call, Respond respond) {
  // Returning false leaves the call to other services, and respond is not called.
  if (!is_fs_command(call.command)) return false;
  auto shared = std::make_shared<ServiceCall>(std::move(call));
  pool_.spawn([this, shared, respond = std::move(respond)] {
    // Rules are rebuilt for each call from that call's scope, on the pool thread. The task
    // captures this, so the service must outlive its queued work.
    const ReachRules rules = reach_rules(shared->scope.allowed("path"), shared->scope.denied("path"), variables_);
    respond(run_fs_command(*shared, rules, allowances_));
  });
  return true;
}

}  // namespace pelmora::services
