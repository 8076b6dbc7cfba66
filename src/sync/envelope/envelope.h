#pragma once
// The "PSE1" envelope, the one encrypted form in which notebook files and the
// device roster travel: magic, kind, nonce, then the padded plaintext
// (header length, header, content, zeros) sealed under the content key. The
// associated data binds it to its blob id and kind.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"
#include "sync/envelope/header.h"

namespace pelmora::sync::envelope {

// Fixed forever, like the key-derivation infos.
inline constexpr std::string_view BLOB_AAD_PREFIX = "pelmora-blob-v1";
static_assert(BLOB_AAD_PREFIX.size() == 15);

inline constexpr std::string_view kMagic = "PSE1";
// The only kind written, for notebook files and the roster alike.
inline constexpr std::uint8_t kFileKind = 1;
// Magic, kind and nonce before the ciphertext.
inline constexpr std::size_t kPrefixBytes = 29;
inline constexpr std::size_t kPaddingUnit = 1024;

// The smallest multiple of 1024 that holds `used` bytes (4 + header + content).
std::size_t padded_length(std::size_t used);

// BLOB_AAD_PREFIX, the blob id's characters, the kind byte.
crypto::Bytes aad(std::string_view blob_id, std::uint8_t kind);

// The envelope of the content; `header` must carry the content's size and
// digest, which `open` relies on.
crypto::Bytes seal(const crypto::SecretKey& content_key, std::string_view blob_id, std::uint8_t kind,
                   const Header& header, crypto::ByteView content);

struct OpenedEnvelope {
  Header header;
  crypto::Bytes content;
};

// The header and content, or the sentence of the first check that fails.
Result<OpenedEnvelope> open(const crypto::SecretKey& content_key, std::string_view blob_id, crypto::ByteView envelope);

}  // namespace pelmora::sync::envelope
