/*
 * Writes and reads the request and grant records that enrollment messages carry. Reading goes
 * through the strict JSON reader but lets a repeated key keep its last value. For the grant, the
 * Base64 notebook key is kept in wipeable bytes when writing and wiped from the parsed document
 * when reading.
 */
#include "sync/enroll/enroll_records.h"

#include <utility>

#include "core/json.h"
#include "sync/crypto/encoding.h"
#include "sync/crypto/strict_json.h"

namespace pelmora::sync::enroll {
namespace {

// Records from the other device are read as the library reads them, a
// repeated key keeping its last value.
constexpr crypto::JsonReadRules kRecordRules{.refuse_duplicate_keys = false};

void append(crypto::SecretBytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

std::string request_text(const EnrollRequest& request) {
  Json json = Json::object();
  json["name"] = request.name;
  json["pubkey"] = request.pubkey;
  // A missing platform is written as null rather than left out, so the text always has three keys.
  json["platform"] = request.platform ? Json(*request.platform) : Json(nullptr);
  return to_json_text(json);
}

Result<EnrollRequest> parse_request(std::string_view text) {
  auto json = crypto::read_json(text, kRecordRules);
  if (!json) return json.failure();
  // Fields are checked in the order name, pubkey, platform, and the first failure is returned. For
  // example, {"name":"Desk"} fails with missing "pubkey".
  if (!json->is_object()) return fail("expected a JSON object");
  auto name = crypto::text_field(*json, "name");
  if (!name) return name.failure();
  auto pubkey = crypto::text_field(*json, "pubkey");
  if (!pubkey) return pubkey.failure();
  auto platform = crypto::optional_text_field(*json, "platform");
  if (!platform) return platform.failure();
  return EnrollRequest{std::move(*name), std::move(*pubkey), std::move(*platform)};
}

crypto::SecretBytes grant_text(const EnrollGrant& grant) {
  // Written by hand rather than through a JSON value, whose copies of the key
  // could not be wiped.
  std::string key_text = crypto::base64_encode(grant.nk.view());
  // The roster holds no secret, so it is built as an ordinary string.
  const std::string roster_json = to_json_text(roster::roster_to_json(grant.roster));
  crypto::SecretBytes text;
  // The fixed punctuation is 7 + 11 + 1 = 19 bytes, so 20 spare bytes let every append fit without
  // reallocating.
  text.reserve(key_text.size() + roster_json.size() + 20);
  append(text, "{\"nk\":\"");
  append(text, key_text);
  append(text, "\",\"roster\":");
  append(text, roster_json);
  append(text, "}");
  // key_text is a plain string holding the Base64 key, so it is wiped once copied into the result.
  crypto::wipe(key_text);
  return text;
}

Result<EnrollGrant> parse_grant(std::string_view text) {
  auto json = crypto::read_json(text, kRecordRules);
  if (!json) return json.failure();
  if (!json->is_object()) return fail("expected a JSON object");
  // The document's copy of the key text is wiped on every way out.
  struct KeyTextWiper {
    std::string* text;
    ~KeyTextWiper() {
      if (text != nullptr) crypto::wipe(*text);
    }
  } wiper{nullptr};
  // The wiper is pointed at the document's own "nk" string before any check can return. If "nk" is
  // missing or not a string, there is nothing to wipe.
  if (auto nk = json->find("nk"); nk != json->end() && nk->is_string()) wiper.text = &nk->get_ref<std::string&>();

  auto key_field = crypto::required_field(*json, "nk");
  if (!key_field) return key_field.failure();
  // The key's presence and type are checked before the roster, but decoding the key comes after
  // the roster reads. A grant with an undecodable key and a broken roster therefore reports the
  // roster error.
  if (!(*key_field)->is_string()) return fail("field \"nk\" must be a text");
  auto roster_field = crypto::required_field(*json, "roster");
  if (!roster_field) return roster_field.failure();
  auto roster = roster::roster_from_json(**roster_field);
  if (!roster) return roster.failure();

  auto key = crypto::base64_decode((*key_field)->get_ref<const std::string&>());
  // A decode failure, empty text and any length other than the key size all give one sentence. For
  // example, 31 decoded bytes are refused.
  if (!key || key->size() != crypto::kKeyBytes) return fail("bad notebook key in grant");
  return EnrollGrant{crypto::SecretKey(crypto::view_of(*key)), std::move(*roster)};
}

}  // namespace pelmora::sync::enroll
