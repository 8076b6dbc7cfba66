/*
 * Converts the sync record to and from its JSON text. parse_state reads with the strict reader,
 * which refuses repeated keys everywhere except directly inside "files". It then requires each
 * record member with its exact type and builds each entry through parse_file_state; any single
 * failure makes the whole result empty. state_to_text builds the JSON tree member by member in the
 * order they are to appear and dumps it with two-space indentation.
 */
#include "sync/state/state_text.h"

#include <utility>

#include "core/json.h"
#include "sync/crypto/strict_json.h"

namespace pelmora::sync::state {
namespace {

// Gives none for an entry that is not an object or that lacks any of its five members or has one
// of the wrong type. parse_state then refuses the whole record.
std::optional<FileState> parse_file_state(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  auto mtime_ms = crypto::unsigned_field(json, "mtime_ms");
  auto size = crypto::unsigned_field(json, "size");
  auto sha256 = crypto::text_field(json, "sha256");
  auto blob_id = crypto::text_field(json, "blob_id");
  auto rev = crypto::unsigned_field(json, "rev");
  if (!mtime_ms || !size || !sha256 || !blob_id || !rev) return std::nullopt;
  return FileState{*mtime_ms, *size, std::move(*sha256), std::move(*blob_id), *rev};
}

}  // namespace

std::optional<SyncState> parse_state(std::string_view text) {
  // Allowing repeats only in "files" lets a path appear twice there, while a repeated key anywhere
  // else refuses the text.
  auto json = crypto::read_json(text, {.refuse_duplicate_keys = true, .repeats_allowed_in = "files"});
  if (!json || !json->is_object()) return std::nullopt;

  auto cursor = crypto::unsigned_field(*json, "cursor");
  // The outer optional is empty for a wrong type, which refuses the record. The inner optional is
  // empty when the key is missing or null, which is accepted.
  auto device_id = crypto::optional_unsigned_field(*json, "device_id");
  auto first_sync_done = crypto::bool_field(*json, "first_sync_done");
  auto recovery_acked = crypto::bool_field(*json, "recovery_acked");
  auto last_sync_ms = crypto::unsigned_field(*json, "last_sync_ms");
  auto files = crypto::required_field(*json, "files");
  if (!cursor || !device_id || !first_sync_done || !recovery_acked || !last_sync_ms || !files) return std::nullopt;
  // A files member that is present but is an array or a scalar refuses the record.
  if (!(*files)->is_object()) return std::nullopt;

  SyncState state{*cursor, *device_id, *first_sync_done, *recovery_acked, *last_sync_ms, {}};
  // Entries are taken in text order, and insert_or_assign lets the later of two entries with the
  // same path replace the earlier.
  for (const auto& [path, entry] : (*files)->items()) {
    auto file = parse_file_state(entry);
    if (!file) return std::nullopt;
    state.files.insert_or_assign(path, std::move(*file));
  }
  return state;
}

std::string state_to_text(const SyncState& state) {
  Json files = Json::object();
  auto& members = static_cast<Json::object_t::Container&>(files.get_ref<Json::object_t&>());
  // The std::map yields paths in byte order, which is the order in which the files appear in the
  // text.
  for (const auto& [path, file] : state.files) {
    Json entry = Json::object();
    entry["mtime_ms"] = file.mtime_ms;
    entry["size"] = file.size;
    entry["sha256"] = file.sha256;
    entry["blob_id"] = file.blob_id;
    entry["rev"] = file.rev;
    // The map's keys are unique already, so the members are appended without
    // the object's own search for an existing key.
    members.emplace_back(path, std::move(entry));
  }
  Json json = Json::object();
  json["cursor"] = state.cursor;
  // An absent device id is written as null, so the key is always present in the output.
  json["device_id"] = state.device_id ? Json(*state.device_id) : Json(nullptr);
  json["first_sync_done"] = state.first_sync_done;
  json["recovery_acked"] = state.recovery_acked;
  json["last_sync_ms"] = state.last_sync_ms;
  json["files"] = std::move(files);
  // Paths come from the file system or from opened headers; a name that is
  // not UTF-8 is written with replacement characters rather than failing.
  return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace pelmora::sync::state
