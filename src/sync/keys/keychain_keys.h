#pragma once
// This device's two sync keys in the system keychain, each stored as 64
// lowercase hexadecimal characters.
#include <optional>
#include <string_view>

#include "core/result.h"
#include "lib/keychain/secret_store.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::keys {

inline constexpr std::string_view kSyncService = "com.pelmora.sync";
inline constexpr std::string_view kNotebookKeyAccount = "notebook-key";
inline constexpr std::string_view kDeviceSecretKeyAccount = "device-secret-key";

// One keychain item of the sync service.
class KeychainEntry {
 public:
  KeychainEntry(keychain::SecretStore& store, std::string_view account);
  Result<std::optional<std::string>> read() const;
  Status write(std::string_view value) const;
  Status erase() const;

 private:
  keychain::SecretStore& store_;
  std::string_view account_;
};

// `account` is kNotebookKeyAccount or kDeviceSecretKeyAccount.
KeychainEntry entry(keychain::SecretStore& store, std::string_view account);

// None when the item does not exist; fails with the keychain's text, the hex
// decoder's text, or "bad key length in keychain".
Result<std::optional<crypto::SecretKey>> load_key(keychain::SecretStore& store, std::string_view account);

// Creates the item or replaces its value.
Status store_key(keychain::SecretStore& store, std::string_view account, const crypto::SecretKey& key);

// A missing item is success.
Status delete_key(keychain::SecretStore& store, std::string_view account);

}  // namespace pelmora::sync::keys
