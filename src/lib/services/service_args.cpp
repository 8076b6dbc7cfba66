/*
 * Typed readers for the argument kinds CommandArgs is not asked to handle here. Every reader goes
 * through value, so a payload that is not an object behaves as if every key were missing. A
 * mistyped value is reported through reader_.invalid with an "expected …, found …" message.
 */
#include "lib/services/service_args.h"

#include <limits>

namespace pelmora::services {
namespace {

std::string mismatch(const Json& value, std::string_view expected) {
  return "expected " + std::string(expected) + ", found " + dispatcher::describe_json_value(value);
}

}  // namespace

// An array or null payload reads as absent for every key, rather than failing.
Json ServiceArgs::value(std::string_view key) const {
  if (!payload_.is_object()) return nullptr;
  auto found = payload_.find(key);
  return found == payload_.end() ? Json(nullptr) : *found;
}

Result<bool> ServiceArgs::flag(std::string_view key, bool fallback) const {
  const Json found = value(key);
  // An explicit null counts the same as an absent key and gives the fallback.
  if (found.is_null()) return fallback;
  if (!found.is_boolean()) return reader_.invalid(key, mismatch(found, "a boolean"));
  return found.get<bool>();
}

Result<std::uint64_t> ServiceArgs::unsigned_number(std::string_view key) const {
  const Json found = value(key);
  // Unlike flag, there is no fallback: a null or absent key is reported as missing.
  if (found.is_null()) return reader_.invalid(key, "the key `" + std::string(key) + "` is missing");
  // A non-negative integer can be held either as unsigned or as signed, so both forms are
  // accepted; -1 fails the signed test, and 3.5 is neither kind of integer.
  if (found.is_number_unsigned()) return found.get<std::uint64_t>();
  if (found.is_number_integer() && found.get<std::int64_t>() >= 0) {
    return static_cast<std::uint64_t>(found.get<std::int64_t>());
  }
  return reader_.invalid(key, mismatch(found, "a non-negative integer"));
}

Result<std::int32_t> ServiceArgs::int32(std::string_view key) const {
  const Json found = value(key);
  if (found.is_null()) return reader_.invalid(key, "the key `" + std::string(key) + "` is missing");
  constexpr std::string_view kExpected = "a 32-bit integer";
  if (found.is_number_unsigned()) {
    // Unsigned values can only overflow upward: 2147483647 is accepted, and 2147483648 is refused.
    if (found.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return reader_.invalid(key, mismatch(found, kExpected));
    }
    return static_cast<std::int32_t>(found.get<std::uint64_t>());
  }
  if (found.is_number_integer()) {
    // Signed values are checked at both ends, so -2147483648 is accepted and -2147483649 is
    // refused.
    const auto number = found.get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
      return reader_.invalid(key, mismatch(found, kExpected));
    }
    return static_cast<std::int32_t>(number);
  }
  return reader_.invalid(key, mismatch(found, kExpected));
}

}  // namespace pelmora::services
