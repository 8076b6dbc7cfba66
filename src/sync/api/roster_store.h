#pragma once
// The device roster as one encrypted blob on the service, changed only by
// read-modify-write on its revision: a save based on a revision that another
// device has replaced fails instead of overwriting that device's change.
#include <cstdint>
#include <string_view>

#include "core/result.h"
#include "lib/keychain/secret_store.h"
#include "sync/api/sync_api.h"
#include "sync/crypto/secure_memory.h"
#include "sync/roster/roster_entry.h"

namespace pelmora::sync::api {

struct LoadedRoster {
  roster::Roster roster;
  // 0 when the roster was never saved.
  std::uint64_t rev = 0;
};

// An empty roster at revision 0 when there is no blob; otherwise the blob's
// entries and revision, or the envelope's, the reader's or the service's text.
Result<LoadedRoster> load_roster(const SyncApi& api, const crypto::SecretKey& content_key,
                                 const crypto::SecretKey& path_mac_key);

// load_roster with the keys derived from the notebook key.
Result<LoadedRoster> read_roster(const SyncApi& api, const crypto::SecretKey& notebook_key);

// Fails with "roster changed concurrently — try approving again" when the
// service holds a newer revision than `base_rev`.
Status save_roster(const SyncApi& api, const crypto::SecretKey& content_key, const crypto::SecretKey& path_mac_key,
                   const roster::Roster& roster, std::uint64_t base_rev);

// Loads the roster, merges this device's own entry into it and saves it.
// Fails with "this device has no sync key yet", before any request, when
// the device has no key pair.
Status record_self(const SyncApi& api, keychain::SecretStore& keychain, const crypto::SecretKey& notebook_key,
                   std::string_view device_name);

}  // namespace pelmora::sync::api
