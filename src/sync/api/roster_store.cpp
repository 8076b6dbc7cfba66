/*
 * Reads and writes the device roster as one blob whose id derives from the path-MAC key and whose
 * content is sealed with the content key. load_roster answers an empty roster at revision 0 when
 * no blob exists. save_roster puts against a base revision and turns a conflict into a retry
 * message. record_self chains load, an upsert of this device's entry and a save at the loaded
 * revision, so a concurrent change makes it fail rather than overwrite.
 */
#include "sync/api/roster_store.h"

#include "sync/envelope/sync_keys.h"
#include "sync/roster/roster_blob.h"
#include "sync/roster/self_entry.h"

namespace pelmora::sync::api {

Result<LoadedRoster> load_roster(const SyncApi& api, const crypto::SecretKey& content_key,
                                 const crypto::SecretKey& path_mac_key) {
  const std::string id = roster::roster_blob_id(path_mac_key);
  auto blob = api.get_blob(id);
  if (!blob) return blob.failure();
  // No blob yet: the default LoadedRoster, whose revision 0 lets the first save create it.
  if (!blob->has_value()) return LoadedRoster{};
  auto entries = roster::open_roster(content_key, id, (*blob)->bytes);
  if (!entries) return entries.failure();
  return LoadedRoster{std::move(*entries), (*blob)->rev};
}

Result<LoadedRoster> read_roster(const SyncApi& api, const crypto::SecretKey& notebook_key) {
  const envelope::SyncKeys keys = envelope::derive_sync_keys(notebook_key);
  return load_roster(api, keys.content_key, keys.path_mac_key);
}

Status save_roster(const SyncApi& api, const crypto::SecretKey& content_key, const crypto::SecretKey& path_mac_key,
                   const roster::Roster& entries, std::uint64_t base_rev) {
  const std::string id = roster::roster_blob_id(path_mac_key);
  // The current time in milliseconds is sealed in with the entries on every save.
  const crypto::Bytes sealed = roster::seal_roster(content_key, id, entries, roster::now_ms());
  auto outcome = api.put_blob(id, base_rev, sealed);
  if (!outcome) return outcome.failure();
  if (std::holds_alternative<Conflict>(*outcome))
    return fail("roster changed concurrently \xE2\x80\x94 try approving again");
  return ok_status();
}

Status record_self(const SyncApi& api, keychain::SecretStore& keychain, const crypto::SecretKey& notebook_key,
                   std::string_view device_name) {
  auto self = roster::self_entry(keychain, device_name);
  if (!self) return self.failure();
  // No key pair: returns before deriving keys or sending any request.
  if (!*self) return fail("this device has no sync key yet");
  const envelope::SyncKeys keys = envelope::derive_sync_keys(notebook_key);
  auto loaded = load_roster(api, keys.content_key, keys.path_mac_key);
  if (!loaded) return loaded.failure();
  roster::upsert(loaded->roster, **self);
  return save_roster(api, keys.content_key, keys.path_mac_key, loaded->roster, loaded->rev);
}

}  // namespace pelmora::sync::api
