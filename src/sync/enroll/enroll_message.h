#pragma once
// The sealed messages of device enrollment: a fresh nonce and the record text
// sealed under the stretched key. Each slot has its own associated data, so a
// request can never be taken for a grant.
#include <string_view>

#include "core/result.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::enroll {

// Fixed forever, like every label of sync.
inline constexpr std::string_view ENROLL_REQUEST_AAD = "enroll-req-v1";
inline constexpr std::string_view ENROLL_GRANT_AAD = "enroll-grant-v1";
static_assert(ENROLL_REQUEST_AAD.size() == 13 && ENROLL_GRANT_AAD.size() == 15);

crypto::Bytes seal_msg(const crypto::SecretKey& key, std::string_view associated_data, crypto::ByteView plaintext);

// The plaintext, or "enrollment message too short" (under 40 bytes) or
// "enrollment message failed to authenticate".
Result<crypto::SecretBytes> open_msg(const crypto::SecretKey& key, std::string_view associated_data,
                                     crypto::ByteView message);

}  // namespace pelmora::sync::enroll
