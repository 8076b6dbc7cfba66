/*
 * Converts the device roster to and from its stored form. That form is compact JSON text sealed in
 * an envelope, under a blob id derived from the path MAC key and the fixed roster path.
 * seal_roster and open_roster wrap roster_text and parse_roster in the envelope layer.
 */
#include "sync/roster/roster_blob.h"

#include "sync/crypto/strict_json.h"
#include "sync/envelope/blob_id.h"
#include "sync/envelope/envelope.h"

namespace pelmora::sync::roster {

std::string roster_blob_id(const crypto::SecretKey& path_mac_key) {
  // Every device holding the same path MAC key computes the same id, so they all find the one
  // roster blob.
  return envelope::blob_id(path_mac_key, ROSTER_PATH);
}

std::string roster_text(const Roster& roster) { return to_json_text(roster_to_json(roster)); }

Result<Roster> parse_roster(std::string_view text) {
  // When reading, duplicate keys in an object are accepted rather than refused.
  auto json = crypto::read_json(text, {.refuse_duplicate_keys = false});
  if (!json) return json.failure();
  return roster_from_json(*json);
}

crypto::Bytes seal_roster(const crypto::SecretKey& content_key, std::string_view blob_id, const Roster& roster,
                          std::uint64_t mtime_ms) {
  const std::string text = roster_text(roster);
  // The header records the hidden path, the given time, and the text's length and content digest.
  const envelope::Header header{1, std::string(ROSTER_PATH), mtime_ms, text.size(),
                                envelope::content_sha256(crypto::as_bytes(text))};
  return envelope::seal(content_key, blob_id, envelope::kFileKind, header, crypto::as_bytes(text));
}

Result<Roster> open_roster(const crypto::SecretKey& content_key, std::string_view blob_id, crypto::ByteView envelope) {
  auto opened = envelope::open(content_key, blob_id, envelope);
  if (!opened) return opened.failure();
  return parse_roster(crypto::as_text(opened->content));
}

}  // namespace pelmora::sync::roster
