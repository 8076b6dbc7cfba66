#pragma once
// The secret settings in the keychain: one item per field of the service
// "com.brakwin.pelmora.settings", the field's name as the account. Only the
// four secret fields of the settings record can be addressed.
#include <array>
#include <string>
#include <string_view>

#include "core/json.h"
#include "core/result.h"
#include "lib/keychain/secret_store.h"

namespace pelmora::keychain {

inline constexpr const char* kSettingsService = "com.brakwin.pelmora.settings";
inline constexpr std::array<std::string_view, 4> kSecretFields{"apiKey", "openaiApiKey", "tavilyApiKey", "deviceToken"};

// The stored text, or null when there is no item.
Result<Json> read_secret_setting(SecretStore& store, const std::string& field);
// An empty value removes the item, so no empty item is ever kept.
Result<Json> write_secret_setting(SecretStore& store, const std::string& field, const std::string& value);
Result<Json> delete_secret_setting(SecretStore& store, const std::string& field);

}  // namespace pelmora::keychain
