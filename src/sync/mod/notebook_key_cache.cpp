/*
 * Keeps the notebook key in SyncRuntime so that the keychain is read only until a key is found.
 * Both functions hold key_cache_lock for their whole body, including the keychain read.
 */
#include "sync/mod/notebook_key_cache.h"

#include "sync/keys/keychain_keys.h"

namespace pelmora::sync {
namespace {

void forget(std::optional<std::array<std::uint8_t, 32>>& slot) {
  // Zeroes the cached bytes before dropping them, so the replaced key is not left readable in the
  // slot.
  if (slot) crypto::secure_zero(slot->data(), slot->size());
  slot.reset();
}

}  // namespace

Result<std::optional<crypto::SecretKey>> read_notebook_key(SyncRuntime& runtime, keychain::SecretStore& store) {
  std::lock_guard lock(runtime.key_cache_lock);
  if (runtime.notebook_key) return std::optional<crypto::SecretKey>(crypto::SecretKey(*runtime.notebook_key));
  auto loaded = keys::load_key(store, keys::kNotebookKeyAccount);
  if (!loaded) return loaded.failure();
  // Only a found key is cached. When there is none the slot stays empty, so the next call asks the
  // keychain again.
  if (*loaded) runtime.notebook_key = (*loaded)->bytes();
  return std::move(*loaded);
}

void cache_notebook_key(SyncRuntime& runtime, const std::optional<crypto::SecretKey>& key) {
  std::lock_guard lock(runtime.key_cache_lock);
  forget(runtime.notebook_key);
  if (key) runtime.notebook_key = key->bytes();
}

}  // namespace pelmora::sync
