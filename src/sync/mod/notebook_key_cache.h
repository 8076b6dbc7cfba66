#pragma once
// The runtime's cache of the notebook key: read from the keychain once, then
// answered from memory until sync is turned off. Its lock is held only
// inside these two functions, so no caller ever holds it with another lock.
#include <optional>

#include "core/result.h"
#include "lib/keychain/secret_store.h"
#include "sync/crypto/secure_memory.h"
#include "sync/mod/sync_runtime.h"

namespace pelmora::sync {

// The cached key; else the keychain's "notebook-key" item, cached when
// found. None means sync is off on this device, and the keychain is asked
// again at the next call. A keychain failure leaves the cache as it was.
Result<std::optional<crypto::SecretKey>> read_notebook_key(SyncRuntime& runtime, keychain::SecretStore& store);

// Replaces the cached key; none empties the cache.
void cache_notebook_key(SyncRuntime& runtime, const std::optional<crypto::SecretKey>& key);

}  // namespace pelmora::sync
