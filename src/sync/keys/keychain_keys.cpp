/*
 * Stores and loads the two sync keys as hex text in a secret store under the sync service name.
 * KeychainEntry binds a store to one of the two accounts. load_key and store_key convert between
 * SecretKey and hex text and wipe that text after use.
 */
#include "sync/keys/keychain_keys.h"

#include <cassert>
#include <string>

#include "sync/crypto/encoding.h"

namespace pelmora::sync::keys {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

KeychainEntry::KeychainEntry(keychain::SecretStore& store, std::string_view account)
    : store_(store), account_(account) {
  // Only the notebook key and device secret accounts are allowed, and the assert enforces this
  // only when NDEBUG is not defined.
  assert(account == kNotebookKeyAccount || account == kDeviceSecretKeyAccount);
}

Result<std::optional<std::string>> KeychainEntry::read() const { return store_.get(kSyncService, account_); }

Status KeychainEntry::write(std::string_view value) const { return store_.set(kSyncService, account_, value); }

Status KeychainEntry::erase() const { return store_.remove(kSyncService, account_); }

KeychainEntry entry(keychain::SecretStore& store, std::string_view account) { return KeychainEntry(store, account); }

Result<std::optional<crypto::SecretKey>> load_key(keychain::SecretStore& store, std::string_view account) {
  auto stored = entry(store, account).read();
  if (!stored) return stored.failure();
  // A missing entry is not an error: it yields an empty optional, which stays distinct from a
  // failed read.
  if (!stored->has_value()) return std::optional<crypto::SecretKey>();
  std::string text = std::move(**stored);
  // Surrounding white space is trimmed, so a stored value with a trailing newline still decodes.
  auto decoded = crypto::hex_decode(trimmed(text));
  crypto::wipe(text);
  if (!decoded) return decoded.failure();
  if (decoded->size() != crypto::kKeyBytes) return fail("bad key length in keychain");
  return std::optional<crypto::SecretKey>(crypto::SecretKey(crypto::view_of(*decoded)));
}

Status store_key(keychain::SecretStore& store, std::string_view account, const crypto::SecretKey& key) {
  std::string text = crypto::hex_encode(key.view());
  Status written = entry(store, account).write(text);
  // Wiped whether or not the write succeeded.
  crypto::wipe(text);
  return written;
}

Status delete_key(keychain::SecretStore& store, std::string_view account) { return entry(store, account).erase(); }

}  // namespace pelmora::sync::keys
