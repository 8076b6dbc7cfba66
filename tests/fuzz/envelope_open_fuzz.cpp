// Fuzzes the envelope reader. Random bytes almost never authenticate, so the
// first input byte chooses: even, the input is opened as an envelope as it
// stands; odd, the rest is taken as a decrypted plaintext and sealed first,
// which sends it through the header and content checks. Whatever opens must
// seal and open again to the same header and content.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "sync/crypto/aead.h"
#include "sync/envelope/envelope.h"

using namespace pelmora::sync;

namespace {

const crypto::SecretKey& fuzz_key() {
  static const crypto::SecretKey key([] {
    std::array<std::uint8_t, 32> bytes;
    bytes.fill(0x42);
    return bytes;
  }());
  return key;
}

constexpr std::string_view kBlobId = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

crypto::Bytes sealed_plaintext(crypto::ByteView plaintext) {
  crypto::Bytes out(envelope::kPrefixBytes + plaintext.size() + crypto::kTagBytes);
  std::memcpy(out.data(), envelope::kMagic.data(), envelope::kMagic.size());
  out[4] = envelope::kFileKind;
  const crypto::Nonce nonce{};
  crypto::aead_encrypt(fuzz_key(), nonce, envelope::aad(kBlobId, envelope::kFileKind), plaintext,
                       std::span(out).subspan(envelope::kPrefixBytes));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const crypto::ByteView rest(data + 1, size - 1);
  const crypto::Bytes input = (data[0] & 1) != 0 ? sealed_plaintext(rest) : crypto::Bytes(rest.begin(), rest.end());

  auto opened = envelope::open(fuzz_key(), kBlobId, input);
  if (!opened) return 0;
  const crypto::Bytes again = envelope::seal(fuzz_key(), kBlobId, envelope::kFileKind, opened->header, opened->content);
  auto reopened = envelope::open(fuzz_key(), kBlobId, again);
  if (!reopened || !(reopened->header == opened->header) || reopened->content != opened->content) std::abort();
  return 0;
}
