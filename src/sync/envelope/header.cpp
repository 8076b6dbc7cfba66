/*
 * Converts a Header to and from JSON text: header_text writes a compact object, and parse_header
 * reads it back through the strict reader, checking the fields in a fixed order.
 */
#include "sync/envelope/header.h"

#include "core/json.h"
#include "sync/crypto/strict_json.h"

namespace pelmora::sync::envelope {

std::string header_text(const Header& header) {
  Json json = Json::object();
  json["v"] = header.v;
  json["path"] = header.path;
  json["mtime_ms"] = header.mtime_ms;
  json["size"] = header.size;
  json["sha256"] = header.sha256;
  return to_json_text(json);
}

Result<Header> parse_header(std::string_view text) {
  auto json = crypto::read_json(text);
  if (!json) return json.failure();
  if (!json->is_object()) return fail("expected a JSON object");

  // Fields are read in the order v, path, mtime_ms, size, sha256, so a header missing several of
  // them reports the first.
  auto v = crypto::unsigned_field(*json, "v");
  if (!v) return v.failure();
  // Checked before the narrowing cast below, which would otherwise turn 256 into 0.
  if (*v > 255) return fail("field \"v\" must be an integer from 0 to 255");
  auto path = crypto::text_field(*json, "path");
  if (!path) return path.failure();
  auto mtime_ms = crypto::unsigned_field(*json, "mtime_ms");
  if (!mtime_ms) return mtime_ms.failure();
  auto size = crypto::unsigned_field(*json, "size");
  if (!size) return size.failure();
  auto sha256 = crypto::text_field(*json, "sha256");
  if (!sha256) return sha256.failure();

  return Header{static_cast<std::uint8_t>(*v), std::move(*path), *mtime_ms, *size, std::move(*sha256)};
}

}  // namespace pelmora::sync::envelope
