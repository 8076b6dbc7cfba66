/*
 * Parses one change-feed page strictly after reading JSON that allows duplicate keys. The top
 * level must be an object holding an unsigned seq, an optional bool more and an optional
 * device_id. It must also hold a changes array, each item an object with blob_id, rev, seq, size,
 * deleted and an optional device_id of the right types. Every failure collapses into the one
 * kUnreadable sentence.
 */
#include "sync/api/changes_page.h"

#include "sync/crypto/strict_json.h"

namespace pelmora::sync::api {
namespace {

constexpr const char* kUnreadable = "error decoding response body";

// A value's success alone matters here: every way a page can be wrong gets
// the one sentence above.
template <class T>
bool take(Result<T> field, T& target) {
  if (!field) return false;
  target = std::move(*field);
  return true;
}

// && stops at the first bad field, leaving change partly filled; parse_changes then discards it.
bool read_change(const Json& item, Change& change) {
  if (!item.is_object()) return false;
  return take(crypto::text_field(item, "blob_id"), change.blob_id) &&
         take(crypto::unsigned_field(item, "rev"), change.rev) &&
         take(crypto::unsigned_field(item, "seq"), change.seq) &&
         take(crypto::unsigned_field(item, "size"), change.size) &&
         take(crypto::bool_field(item, "deleted"), change.deleted) &&
         take(crypto::optional_unsigned_field(item, "device_id"), change.device_id);
}

}  // namespace

Result<Changes> parse_changes(std::string_view body) {
  auto json = crypto::read_json(body, {.refuse_duplicate_keys = false});
  if (!json || !json->is_object()) return fail(kUnreadable);
  Changes page;
  if (!take(crypto::unsigned_field(*json, "seq"), page.seq)) return fail(kUnreadable);
  // Checked only when present, so a page without "more" keeps false; a present non-bool value
  // fails the page.
  if (json->contains("more")) {
    if (!take(crypto::bool_field(*json, "more"), page.more)) return fail(kUnreadable);
  }
  if (!take(crypto::optional_unsigned_field(*json, "device_id"), page.device_id)) return fail(kUnreadable);
  auto list = crypto::required_field(*json, "changes");
  if (!list || !(*list)->is_array()) return fail(kUnreadable);
  page.changes.reserve((*list)->size());
  for (const auto& item : **list) {
    Change change;
    if (!read_change(item, change)) return fail(kUnreadable);
    page.changes.push_back(std::move(change));
  }
  return page;
}

}  // namespace pelmora::sync::api
