#pragma once
// The names under which the service stores blobs, and the content digest that
// headers and the state file record.
#include <string>
#include <string_view>

#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::envelope {

// 64 lowercase hex characters of the SHA-256 digest.
std::string content_sha256(crypto::ByteView content);

// 64 lowercase hex characters of HMAC-SHA-256 of the path in Unicode
// Normalization Form C, so a path typed with combining accents and the same
// path precomposed share one blob. A path that is not valid UTF-8 is used as
// its bytes stand.
std::string blob_id(const crypto::SecretKey& path_mac_key, std::string_view relative_path);

}  // namespace pelmora::sync::envelope
