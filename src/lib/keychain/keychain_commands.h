#pragma once
// The secret settings kept in the system keychain instead of the settings
// copies. Only the four named fields (apiKey, openaiApiKey, tavilyApiKey,
// deviceToken) can be read or written. Commands of the dispatcher:
//   keychain_get    {field}        → the stored text, or null without an item
//   keychain_set    {field, value} → null; an empty value removes the item
//   keychain_delete {field}        → null, also when there was no item
#include <string>

#include "core/json.h"
#include "core/result.h"

namespace pelmora::keychain {

Result<Json> keychain_get(const std::string& field);
Result<Json> keychain_set(const std::string& field, const std::string& value);
Result<Json> keychain_delete(const std::string& field);

}  // namespace pelmora::keychain
