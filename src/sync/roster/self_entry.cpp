/*
 * Builds this device's roster entry from the device secret key in the keychain. The secret is
 * loaded, its X25519 public key is derived and written as text, and the entry adds the device
 * name, the current time and this build's platform.
 */
#include "sync/roster/self_entry.h"

#include <chrono>

#include "sync/crypto/x25519.h"
#include "sync/keys/device_keypair.h"
#include "sync/keys/keychain_keys.h"

namespace pelmora::sync::roster {

std::uint64_t now_ms() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  // A clock set before the epoch gives a negative count, which becomes 0 instead of wrapping to a
  // huge unsigned value.
  return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

Result<std::optional<std::string>> self_pubkey(keychain::SecretStore& store) {
  auto secret = keys::load_key(store, keys::kDeviceSecretKeyAccount);
  if (!secret) return secret.failure();
  // Success with none, so callers can tell a device with no key pair apart from a keychain
  // failure.
  if (!secret->has_value()) return std::optional<std::string>();
  return std::optional<std::string>(keys::public_key_text(crypto::x25519_public_key(**secret)));
}

Result<std::optional<RosterEntry>> self_entry(keychain::SecretStore& store, std::string_view device_name) {
  auto pubkey = self_pubkey(store);
  if (!pubkey) return pubkey.failure();
  if (!pubkey->has_value()) return std::optional<RosterEntry>();
  return std::optional<RosterEntry>(
      RosterEntry{std::string(device_name), std::move(**pubkey), now_ms(), std::string(kThisPlatform)});
}

}  // namespace pelmora::sync::roster
