#pragma once
// One place to include the JSON library, so every module spells it the same way.
#include <nlohmann/json.hpp>
#include <string>

namespace pelmora {
// Ordered, because several records and request bodies fix the order of their keys.
using Json = nlohmann::ordered_json;
}  // namespace pelmora

namespace pelmora {
// JSON text for the wire; invalid UTF-8 inside strings becomes U+FFFD rather
// than an exception.
inline std::string to_json_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace pelmora
