/*
 * Builds and reads the sealed envelope. seal writes the header with header_text and lays out a
 * little-endian header length, the header and the content in one zero-filled buffer padded to
 * whole 1024-byte units. It then encrypts that buffer in place behind the magic, the kind and a
 * fresh nonce. open undoes this through a chain of checks and stops at the first one that fails.
 * Both sides build the same associated data from blob id and kind, so an envelope moved to another
 * id, or given another kind byte, fails authentication.
 */
#include "sync/envelope/envelope.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "sync/crypto/aead.h"
#include "sync/envelope/blob_id.h"

namespace pelmora::sync::envelope {
namespace {

constexpr std::size_t kLengthBytes = 4;

// Writes the least significant byte first, and get_u32_le reads bytes back in the same order; for
// example, 300 becomes 2C 01 00 00.
void put_u32_le(std::uint8_t* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t get_u32_le(const std::uint8_t* in) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace

// Rounds up to a multiple of kPaddingUnit: 1024 stays 1024, 1025 becomes 2048, and 0 gives 0.
std::size_t padded_length(std::size_t used) { return (used + kPaddingUnit - 1) / kPaddingUnit * kPaddingUnit; }

crypto::Bytes aad(std::string_view blob_id, std::uint8_t kind) {
  crypto::Bytes data(BLOB_AAD_PREFIX.size() + blob_id.size() + 1);
  std::memcpy(data.data(), BLOB_AAD_PREFIX.data(), BLOB_AAD_PREFIX.size());
  // The copy is skipped for an empty id, which leaves just the prefix followed by the kind byte.
  if (!blob_id.empty()) std::memcpy(data.data() + BLOB_AAD_PREFIX.size(), blob_id.data(), blob_id.size());
  data.back() = kind;
  return data;
}

crypto::Bytes seal(const crypto::SecretKey& content_key, std::string_view blob_id, std::uint8_t kind,
                   const Header& header, crypto::ByteView content) {
  const std::string header_json = header_text(header);
  const std::size_t padded = padded_length(kLengthBytes + header_json.size() + content.size());

  // One buffer for the whole envelope; the plaintext is laid out where the
  // ciphertext goes and encrypted in place. The zeros of the padding come
  // from the buffer's initialisation.
  crypto::Bytes envelope(kPrefixBytes + padded + crypto::kTagBytes);
  std::copy(kMagic.begin(), kMagic.end(), envelope.begin());
  envelope[4] = kind;
  const crypto::Nonce nonce = crypto::random_nonce();
  std::copy(nonce.begin(), nonce.end(), envelope.begin() + 5);

  std::uint8_t* plaintext = envelope.data() + kPrefixBytes;
  put_u32_le(plaintext, static_cast<std::uint32_t>(header_json.size()));
  std::copy(header_json.begin(), header_json.end(), plaintext + kLengthBytes);
  std::copy(content.begin(), content.end(), plaintext + kLengthBytes + header_json.size());

  // Input and output share the buffer, and the output span runs past the padded plaintext into the
  // space left for the tag.
  crypto::aead_encrypt(content_key, nonce, aad(blob_id, kind), {plaintext, padded},
                       std::span(envelope).subspan(kPrefixBytes));
  return envelope;
}

Result<OpenedEnvelope> open(const crypto::SecretKey& content_key, std::string_view blob_id, crypto::ByteView envelope) {
  // The envelope needs at least the 29-byte prefix and the tag, which also keeps the plaintext
  // size computed below from underflowing.
  if (envelope.size() < kPrefixBytes + crypto::kTagBytes) return fail("envelope too short");
  if (!std::equal(kMagic.begin(), kMagic.end(), envelope.begin())) return fail("bad envelope magic");

  // The kind is not compared with kFileKind; it only has to match the kind the envelope was sealed
  // with, through the associated data.
  const std::uint8_t kind = envelope[4];
  crypto::Nonce nonce;
  std::copy_n(envelope.begin() + 5, crypto::kNonceBytes, nonce.begin());
  const crypto::ByteView ciphertext = envelope.subspan(kPrefixBytes);
  crypto::Bytes plaintext(ciphertext.size() - crypto::kTagBytes);
  if (!crypto::aead_decrypt(content_key, nonce, aad(blob_id, kind), ciphertext, plaintext)) {
    return fail("envelope authentication failed");
  }

  if (plaintext.size() < kLengthBytes) return fail("envelope plaintext truncated");
  const std::uint64_t header_length = get_u32_le(plaintext.data());
  // Held in 64 bits, so adding 4 to a header length as large as 2^32 - 1 cannot wrap.
  const std::uint64_t after_header = kLengthBytes + header_length;
  if (after_header > plaintext.size()) return fail("envelope header overruns plaintext");

  auto header = parse_header(crypto::as_text(std::span(plaintext).subspan(kLengthBytes, header_length)));
  if (!header) return fail("bad header: " + header.error());

  // Compared as a remainder, so a size near the 64-bit limit cannot wrap.
  if (header->size > plaintext.size() - after_header) return fail("envelope content overruns plaintext");
  const auto content_begin = plaintext.begin() + static_cast<std::ptrdiff_t>(after_header);
  crypto::Bytes content(content_begin, content_begin + static_cast<std::ptrdiff_t>(header->size));
  if (content_sha256(content) != header->sha256) return fail("content hash mismatch");

  return OpenedEnvelope{std::move(*header), std::move(content)};
}

}  // namespace pelmora::sync::envelope
