#pragma once
// One place to include the JSON library, so every module spells it the same way.
#include <nlohmann/json.hpp>

namespace pelmora {
// Ordered, because several records and request bodies fix the order of their keys.
using Json = nlohmann::ordered_json;
}
