#pragma once
// This device as the roster names it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "lib/keychain/secret_store.h"
#include "sync/roster/roster_entry.h"

namespace pelmora::sync::roster {

// Milliseconds since the Unix epoch by the wall clock; 0 before the epoch.
std::uint64_t now_ms();

// The Base64 public key of the device secret in the keychain, none when there
// is no device secret, or the keychain read's failure.
Result<std::optional<std::string>> self_pubkey(keychain::SecretStore& store);

// This device's entry {device name, own public key, now, kThisPlatform}, or
// none when the device has no key pair yet.
Result<std::optional<RosterEntry>> self_entry(keychain::SecretStore& store, std::string_view device_name);

}  // namespace pelmora::sync::roster
