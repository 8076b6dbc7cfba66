/*
 * Turns the page's argument object into typed values, with one sentence for each failure. Every
 * reader goes through lookup, which fails when the payload is not an object and gives a null
 * pointer for a missing key. The reader then checks the value's JSON type and range. Every message
 * is built by invalid, so it names the key and the command, and a mismatch ends with a description
 * of the value found.
 */
#include "lib/dispatcher/command_args.h"

#include <array>

namespace pelmora::dispatcher {
namespace {

constexpr std::size_t kLongestQuoted = 40;

// A string longer than 40 bytes is cut to its first 40 bytes, quoted and followed by an ellipsis;
// a shorter string is quoted whole.
std::string quoted_excerpt(const std::string& text) {
  if (text.size() <= kLongestQuoted) return Json(text).dump();
  return Json(text.substr(0, kLongestQuoted)).dump() + "…";
}

std::string mismatch(const Json& value, std::string_view expected) {
  return "expected " + std::string(expected) + ", found " + describe_json_value(value);
}

}  // namespace

// Examples: 256 gives "the integer 256", 2.5 gives "the number 2.5", and the text 3 gives the
// string "3" in quotes.
std::string describe_json_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("the boolean ") + (value.get<bool>() ? "true" : "false");
    case Json::value_t::number_integer:
    // The library stores a non-negative parsed integer as unsigned and a negative one as signed;
    // both are described the same way.
    case Json::value_t::number_unsigned:
      return "the integer " + value.dump();
    case Json::value_t::number_float:
      return "the number " + value.dump();
    case Json::value_t::string:
      return "the string " + quoted_excerpt(value.get<std::string>());
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      // Covers the remaining value types, such as binary values.
      return "raw bytes";
  }
}

// Example: key days for get_calendar_events gives "invalid args `days` for command
// `get_calendar_events`: " followed by the description.
Failure CommandArgs::invalid(std::string_view key, std::string_view description) const {
  return fail("invalid args `" + std::string(key) + "` for command `" + std::string(command_) +
              "`: " + std::string(description));
}

Result<const Json*> CommandArgs::lookup(std::string_view key) const {
  // A null or list payload fails here even for optional keys, because there is no object to look
  // in.
  if (!payload_.is_object()) {
    return invalid(key, "expected a value for the key `" + std::string(key) +
                            "`, but the call carried no JSON object of arguments");
  }
  auto found = payload_.find(key);
  // A missing key is a success holding a null pointer, so each reader decides whether absence is
  // allowed.
  if (found == payload_.end()) return static_cast<const Json*>(nullptr);
  return &*found;
}

Result<std::string> CommandArgs::string(std::string_view key) const {
  auto value = lookup(key);
  if (!value) return value.failure();
  if (*value == nullptr) return invalid(key, "the key `" + std::string(key) + "` is missing");
  if (!(*value)->is_string()) return invalid(key, mismatch(**value, "a string"));
  return (*value)->get<std::string>();
}

Result<std::optional<std::string>> CommandArgs::optional_string(std::string_view key) const {
  auto value = lookup(key);
  if (!value) return value.failure();
  // A missing key and an explicit null both give an empty optional; any other non-string, such as
  // 3, fails.
  if (*value == nullptr || (*value)->is_null()) return std::optional<std::string>();
  if (!(*value)->is_string()) return invalid(key, mismatch(**value, "a string or null"));
  return std::optional<std::string>((*value)->get<std::string>());
}

Result<std::uint8_t> CommandArgs::u8(std::string_view key) const {
  auto value = lookup(key);
  if (!value) return value.failure();
  if (*value == nullptr) return invalid(key, "the key `" + std::string(key) + "` is missing");
  const Json& number = **value;
  constexpr std::string_view kExpected = "an integer from 0 to 255";
  // Both integer kinds are checked because a parsed non-negative number is unsigned and a negative
  // one is signed: -1 takes the second branch and fails, 255 passes and 256 fails.
  if (number.is_number_unsigned()) {
    if (number.get<std::uint64_t>() > 255) return invalid(key, mismatch(number, kExpected));
    return static_cast<std::uint8_t>(number.get<std::uint64_t>());
  }
  if (number.is_number_integer()) {
    const auto signed_value = number.get<std::int64_t>();
    if (signed_value < 0 || signed_value > 255) return invalid(key, mismatch(number, kExpected));
    return static_cast<std::uint8_t>(signed_value);
  }
  // Floats fail even when whole, so 3.0 is rejected, as are strings, booleans and null.
  return invalid(key, mismatch(number, kExpected));
}

Result<std::vector<std::string>> CommandArgs::string_list(std::string_view key) const {
  auto value = lookup(key);
  if (!value) return value.failure();
  if (*value == nullptr) return invalid(key, "the key `" + std::string(key) + "` is missing");
  const Json& list = **value;
  if (!list.is_array()) return invalid(key, mismatch(list, "a list of strings"));
  std::vector<std::string> out;
  out.reserve(list.size());
  // The first non-string element stops the read and is named by its index: ["a", 3] fails with
  // "element 1: expected a string, found the integer 3". An empty list gives an empty vector.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string()) {
      return invalid(key, "element " + std::to_string(i) + ": " + mismatch(list[i], "a string"));
    }
    out.push_back(list[i].get<std::string>());
  }
  return out;
}

Result<sync::SyncArgs> CommandArgs::sync_args(std::string_view key) const {
  auto value = lookup(key);
  if (!value) return value.failure();
  if (*value == nullptr) return invalid(key, "the key `" + std::string(key) + "` is missing");
  const Json& record = **value;
  if (!record.is_object()) return invalid(key, mismatch(record, "an object of sync arguments"));

  sync::SyncArgs args;
  // The four text fields are required and read in this order, so the first missing or mistyped one
  // is the one reported; fields not named here are ignored.
  const std::array<std::pair<const char*, std::string*>, 4> text_fields{{
      {"apiBase", &args.api_base},
      {"deviceToken", &args.device_token},
      {"orvelHome", &args.orvel_home},
      {"deviceName", &args.device_name},
  }};
  for (const auto& [field, target] : text_fields) {
    auto found = record.find(field);
    if (found == record.end()) return invalid(key, std::string("missing field `") + field + "`");
    if (!found->is_string()) return invalid(key, std::string("field `") + field + "`: " + mismatch(*found, "a string"));
    *target = found->get<std::string>();
  }
  // Older pages send no starter hashes; that means none.
  auto hashes = record.find("starterHashes");
  // Only a missing key means no hashes; a starterHashes of null fails the list check, and a bad
  // element is reported without its index.
  if (hashes == record.end()) return args;
  if (!hashes->is_array()) return invalid(key, "field `starterHashes`: " + mismatch(*hashes, "a list of strings"));
  for (const auto& hash : *hashes) {
    if (!hash.is_string()) return invalid(key, "field `starterHashes`: " + mismatch(hash, "a string"));
    args.starter_hashes.push_back(hash.get<std::string>());
  }
  return args;
}

}  // namespace pelmora::dispatcher
