#pragma once
// A JSON reader for the records that sync stores and exchanges. Unlike the
// library's own reader it can refuse a key given twice instead of keeping the
// last one, and its failures are plain sentences; text after the value
// (other than white space) is always refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/result.h"

namespace pelmora::sync::crypto {

struct JsonReadRules {
  // Refuse a key that occurs twice in one object.
  bool refuse_duplicate_keys = true;
  // With refusal on, the one member of the top-level object inside whose own
  // object a repeated key is still accepted, the later value winning.
  std::string_view repeats_allowed_in;
};

Result<Json> read_json(std::string_view text, const JsonReadRules& rules = {});

// Typed fields of a JSON object, failing with a sentence that names the field.
Result<std::string> text_field(const Json& object, std::string_view key);
Result<std::uint64_t> unsigned_field(const Json& object, std::string_view key);
Result<bool> bool_field(const Json& object, std::string_view key);
// Missing and null both read as none.
Result<std::optional<std::string>> optional_text_field(const Json& object, std::string_view key);
Result<std::optional<std::uint64_t>> optional_unsigned_field(const Json& object, std::string_view key);
// The field itself, which must be present.
Result<const Json*> required_field(const Json& object, std::string_view key);

}  // namespace pelmora::sync::crypto
