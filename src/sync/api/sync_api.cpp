/*
 * Implements the sync service client. Each public method builds a path below the trimmed base and
 * sends it through send, which adds the bearer token. It then reads the reply in the same order: a
 * transport failure is passed on, a 404 becomes none where the method allows it, any other non-2xx
 * goes through check, and a 2xx body is read as raw bytes or as JSON. Blob writes and tombstones
 * share put_result, which turns a 412 into Conflict and a 2xx naming an unsigned "rev" into
 * Stored. Binary fields travel as Base64 text inside JSON bodies and are decoded back into plain
 * byte vectors.
 */
#include "sync/api/sync_api.h"

#include <charconv>

#include "sync/crypto/encoding.h"

namespace pelmora::sync::api {
namespace {

// The one failure text for a 2xx reply whose body is not JSON; the tests compare it word for word.
constexpr const char* kUndecodable = "error decoding response body";

// With exceptions turned off, a malformed body yields a discarded value instead of throwing.
// Callers test is_discarded or is_object before reading it.
Json parse_or_discarded(const std::string& body) { return Json::parse(body, nullptr, false); }

// Yields a value only when the object holds the key as an unsigned integer. A string "7", a float
// 7.5, a negative number or a body that is not an object all give none.
std::optional<std::uint64_t> unsigned_of(const Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(key);
  if (found == object.end() || !found->is_number_unsigned()) return std::nullopt;
  return found->get<std::uint64_t>();
}

// The "X-Rev" header: visible ASCII that reads as an unsigned 64-bit decimal,
// an optional "+" in front.
std::optional<std::uint64_t> parse_rev_header(std::string_view text) {
  // Rejects spaces, control bytes and non-ASCII bytes anywhere in the header. Bytes of 0x80 and
  // above fail one of the two bounds whether char is signed or unsigned.
  for (char c : text) {
    if (c < 0x21 || c > 0x7e) return std::nullopt;
  }
  // from_chars on an unsigned type accepts no sign, so one leading "+" is stripped here. "+12"
  // reads as 12, while "++12" and "-1" still fail.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  // An empty header, or a lone "+", is refused before parsing.
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error test catches overflow, so "18446744073709551616" fails while "18446744073709551615"
  // passes. The end test rejects trailing text: for "1.0" parsing stops at the dot.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Copies the decoded bytes into an ordinary Bytes vector, which is the type the reply structs
// hold.
crypto::Bytes plain(const crypto::SecretBytes& bytes) { return crypto::Bytes(bytes.begin(), bytes.end()); }

}  // namespace

// The 2xx range is inclusive at both ends. A body that is not JSON, or an "error" that is not a
// string, falls back to the default text. For example, a 500 reply with {"error":3} gives "request
// failed (500 Internal Server Error)".
Status check(const http::Response& response) {
  if (response.status >= 200 && response.status <= 299) return ok_status();
  const Json body = parse_or_discarded(response.body);
  std::string message = "request failed";
  if (body.is_object()) {
    auto error = body.find("error");
    if (error != body.end() && error->is_string()) message = error->get<std::string>();
  }
  return fail(message + " (" + std::to_string(response.status) + " " +
              std::string(http::reason_phrase(response.status)) + ")");
}

SyncApi::SyncApi(std::string_view base, std::string token, http::Timeouts timeouts)
    : token_(std::move(token)), client_(timeouts) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  base_ = std::string(base);
}

// Every request carries the Authorization header. Content-Type is added only when one is given, so
// GETs and tombstones send none. The HTTP status is not examined here; callers do that.
Result<http::Response> SyncApi::send(std::string_view method, const std::string& path, std::string body,
                                     std::string_view content_type) const {
  http::Request request;
  request.method = std::string(method);
  request.url = base_ + path;
  request.headers.push_back({"Authorization", "Bearer " + token_});
  if (!content_type.empty()) request.headers.push_back({"Content-Type", std::string(content_type)});
  request.body = std::move(body);
  return client_.send(request);
}

Result<http::Response> SyncApi::send_json(std::string_view method, const std::string& path, const Json& body) const {
  return send(method, path, to_json_text(body), "application/json");
}

// The cursor goes into the query as since=<cursor>. A 2xx body is then handed whole to
// parse_changes.
Result<Changes> SyncApi::changes(std::uint64_t cursor) const {
  auto response = send("GET", "/sync/changes?since=" + std::to_string(cursor));
  if (!response) return response.failure();
  if (auto passed = check(*response); !passed) return passed.failure();
  return parse_changes(response->body);
}

// The 404 test must come before check, which would otherwise turn an absent blob into a failure.
// The body bytes are returned unchanged.
Result<std::optional<BlobRead>> SyncApi::get_blob(std::string_view blob_id) const {
  auto response = send("GET", "/sync/blobs/" + std::string(blob_id));
  if (!response) return response.failure();
  if (response->status == 404) return std::optional<BlobRead>();
  if (auto passed = check(*response); !passed) return passed.failure();
  const auto header = response->header("X-Rev");
  // A missing header and an unreadable one both end in the same failure text.
  const auto rev = header ? parse_rev_header(*header) : std::nullopt;
  if (!rev) return fail("missing X-Rev header");
  return std::optional<BlobRead>(BlobRead{*rev, crypto::to_bytes(response->body)});
}

// Takes send's Result directly, so put_blob and put_tombstone can each pass their call straight
// through. A 412 is handled before check because it is not a 2xx. Its rev is read from the body
// only if present and unsigned, else 0. For example, {"rev":"7"} or a body that is not JSON both
// give Conflict{0}.
Result<PutOutcome> SyncApi::put_result(const Result<http::Response>& response) const {
  if (!response) return response.failure();
  if (response->status == 412) {
    return PutOutcome(Conflict{unsigned_of(parse_or_discarded(response->body), "rev").value_or(0)});
  }
  if (auto passed = check(*response); !passed) return passed.failure();
  const Json body = parse_or_discarded(response->body);
  // A 2xx reply is read strictly: it must be JSON, and "rev" must be unsigned. A 200 with
  // {"rev":7.5} fails with "missing rev".
  if (body.is_discarded()) return fail(kUndecodable);
  const auto rev = unsigned_of(body, "rev");
  if (!rev) return fail("missing rev");
  return PutOutcome(Stored{*rev});
}

// The envelope goes out unchanged as an octet-stream body, and the base revision is sent in the
// query.
Result<PutOutcome> SyncApi::put_blob(std::string_view blob_id, std::uint64_t base_rev,
                                     crypto::ByteView envelope) const {
  return put_result(send("PUT", "/sync/blobs/" + std::string(blob_id) + "?base_rev=" + std::to_string(base_rev),
                         std::string(crypto::as_text(envelope)), "application/octet-stream"));
}

// A tombstone sends no body and no Content-Type; the query adds deleted=1 after base_rev.
Result<PutOutcome> SyncApi::put_tombstone(std::string_view blob_id, std::uint64_t base_rev) const {
  return put_result(
      send("PUT", "/sync/blobs/" + std::string(blob_id) + "?base_rev=" + std::to_string(base_rev) + "&deleted=1"));
}

// The salt is sent as Base64 text inside a JSON body.
Status SyncApi::enroll_create(std::string_view handle, crypto::ByteView salt) const {
  Json body = Json::object();
  body["handle"] = handle;
  body["salt"] = crypto::base64_encode(salt);
  auto response = send_json("POST", "/sync/enrollments", body);
  if (!response) return response.failure();
  return check(*response);
}

// Reads the handle's request slot through the shared slot reader.
Result<std::optional<EnrollSlot>> SyncApi::enroll_get_request(std::string_view handle) const {
  return enroll_get("/sync/enrollments/" + std::string(handle) + "/request");
}

// A JSON body that is not an object yields an empty slot with no ciphertext. A salt or ciphertext
// that is not a string is skipped, while an invalid Base64 string fails with the decoder's own
// text.
Result<std::optional<EnrollSlot>> SyncApi::enroll_get(std::string_view path) const {
  auto response = send("GET", std::string(path));
  if (!response) return response.failure();
  if (response->status == 404) return std::optional<EnrollSlot>();
  if (auto passed = check(*response); !passed) return passed.failure();
  const Json body = parse_or_discarded(response->body);
  if (body.is_discarded()) return fail(kUndecodable);
  EnrollSlot slot;
  if (body.is_object()) {
    if (auto salt = body.find("salt"); salt != body.end() && salt->is_string()) {
      auto decoded = crypto::base64_decode(salt->get<std::string>());
      if (!decoded) return decoded.failure();
      slot.salt = plain(*decoded);
    }
    if (auto text = body.find("ciphertext"); text != body.end() && text->is_string()) {
      auto decoded = crypto::base64_decode(text->get<std::string>());
      if (!decoded) return decoded.failure();
      // An empty ciphertext string still sets the optional, but to empty bytes. This is how a
      // posted-but-empty message differs from no message.
      slot.ciphertext = plain(*decoded);
    }
  }
  return std::optional<EnrollSlot>(std::move(slot));
}

// The slot name becomes the last path segment, so posting to "grant" writes what enroll_get later
// reads at /sync/enrollments/<handle>/grant.
Status SyncApi::enroll_post(std::string_view handle, std::string_view slot, crypto::ByteView ciphertext) const {
  Json body = Json::object();
  body["ciphertext"] = crypto::base64_encode(ciphertext);
  auto response = send_json("POST", "/sync/enrollments/" + std::string(handle) + "/" + std::string(slot), body);
  if (!response) return response.failure();
  return check(*response);
}

// Unlike a slot, the escrow reply must carry a ciphertext string; without one the call fails
// instead of yielding empty bytes.
Result<std::optional<crypto::Bytes>> SyncApi::get_recovery() const {
  auto response = send("GET", "/sync/recovery");
  if (!response) return response.failure();
  if (response->status == 404) return std::optional<crypto::Bytes>();
  if (auto passed = check(*response); !passed) return passed.failure();
  const Json body = parse_or_discarded(response->body);
  if (body.is_discarded()) return fail(kUndecodable);
  // Calls find only on an object. The next line repeats the object test, so end() alone is never
  // taken to mean the key is missing.
  auto text = body.is_object() ? body.find("ciphertext") : body.end();
  if (!body.is_object() || text == body.end() || !text->is_string()) return fail("missing ciphertext");
  auto decoded = crypto::base64_decode(text->get<std::string>());
  if (!decoded) return decoded.failure();
  return std::optional<crypto::Bytes>(plain(*decoded));
}

// Replaces the account's escrow through a PUT; the reply is judged only by check.
Status SyncApi::put_recovery(crypto::ByteView escrow) const {
  Json body = Json::object();
  body["ciphertext"] = crypto::base64_encode(escrow);
  auto response = send_json("PUT", "/sync/recovery", body);
  if (!response) return response.failure();
  return check(*response);
}

// Uploads this device's public key as Base64 under "pubkey"; only the status matters.
Status SyncApi::put_device_key(crypto::ByteView public_key) const {
  Json body = Json::object();
  body["pubkey"] = crypto::base64_encode(public_key);
  auto response = send_json("PUT", "/sync/device-key", body);
  if (!response) return response.failure();
  return check(*response);
}

}  // namespace pelmora::sync::api
