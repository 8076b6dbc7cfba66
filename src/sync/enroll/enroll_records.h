#pragma once
// The two records that enrollment messages carry: the joining device's
// request and the host's grant with the notebook key and the roster.
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/secure_memory.h"
#include "sync/roster/roster_entry.h"

namespace pelmora::sync::enroll {

struct EnrollRequest {
  std::string name;
  std::string pubkey;  // Base64 of the joining device's new public key
  std::optional<std::string> platform;

  friend bool operator==(const EnrollRequest&, const EnrollRequest&) = default;
};

struct EnrollGrant {
  crypto::SecretKey nk;  // the notebook key
  roster::Roster roster;
};

// Compact JSON {"name", "pubkey", "platform"}; no platform is written as null.
std::string request_text(const EnrollRequest& request);

// `name` and `pubkey` must be present; `platform` may be missing or null.
Result<EnrollRequest> parse_request(std::string_view text);

// Compact JSON {"nk": Base64 of the key, "roster": [...]}. The text holds the
// notebook key, so it comes in bytes that wipe themselves.
crypto::SecretBytes grant_text(const EnrollGrant& grant);

// Both keys must be present and the roster must read; `nk` that is not
// Base64 of exactly 32 bytes fails with "bad notebook key in grant".
Result<EnrollGrant> parse_grant(std::string_view text);

}  // namespace pelmora::sync::enroll
