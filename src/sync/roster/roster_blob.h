#pragma once
// The roster as it is stored on the service: a compact JSON array sealed in
// an ordinary envelope under the hidden logical path ".orvel/devices", which
// no notebook file can have.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"
#include "sync/roster/roster_entry.h"

namespace pelmora::sync::roster {

inline constexpr std::string_view ROSTER_PATH = ".orvel/devices";

std::string roster_blob_id(const crypto::SecretKey& path_mac_key);

// Compact JSON, entries in list order.
std::string roster_text(const Roster& roster);
Result<Roster> parse_roster(std::string_view text);

// The envelope of the roster, its header stamped with `mtime_ms`.
crypto::Bytes seal_roster(const crypto::SecretKey& content_key, std::string_view blob_id, const Roster& roster,
                          std::uint64_t mtime_ms);

// The roster in an envelope; the envelope's and the reader's failures are
// passed on unchanged. The header's path is not compared.
Result<Roster> open_roster(const crypto::SecretKey& content_key, std::string_view blob_id, crypto::ByteView envelope);

}  // namespace pelmora::sync::roster
