/*
 * Checks HKDF-SHA-256 against the SHA-256 test vectors of RFC 5869, both the pseudorandom key and
 * the output, and checks that a 32-byte sync key equals the start of a longer expansion from the
 * same inputs.
 */
#include "sync/crypto/hkdf.h"

#include <gtest/gtest.h>

#include <numeric>

#include "sync/crypto/encoding.h"

namespace pelmora::sync::crypto {
namespace {

// Consecutive byte values from `from`; counting(0xb0, 80) runs 0xb0 through 0xff exactly.
Bytes counting(std::uint8_t from, std::size_t count) {
  Bytes bytes(count);
  std::iota(bytes.begin(), bytes.end(), from);
  return bytes;
}

struct RfcVector {
  const char* name;
  Bytes ikm;
  Bytes salt;
  Bytes info;
  // The expected values are lowercase hex, the form hex_encode writes.
  const char* prk;
  const char* okm;
};

TEST(HkdfSha256, MatchesTheRfcTestVectors) {
  const RfcVector vectors[] = {
      {"basic", Bytes(22, 0x0b), counting(0x00, 13), counting(0xf0, 10),
       "077709362c2e32df0ddc3f0dc47bba6390b6c73bb50f9c3122ec844ad7c2b3e5",
       "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
      {"long inputs", counting(0x00, 80), counting(0x60, 80), counting(0xb0, 80),
       "06a6b88c5853361a06104c9ceb35b45cef760014904671014a193f40c15fc244",
       "b11e398dc80327a1c8e7f78c596a49344f012eda2d4efad8a050cc4c19afa97c59045a99cac7827271cb41c65e590e09da3275600c2f"
       "09b8367793a9aca3db71cc30c58179ec3e87c14c01d5c1f3434f1d87"},
      {"no salt, no info",
       Bytes(22, 0x0b),
       {},
       {},
       "19ef24a32c717b167f33a91d6f648bdf96596776afdb6377ac434c1c293ccb04",
       "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
  };
  for (const RfcVector& v : vectors) {
    SCOPED_TRACE(v.name);
    const SecretKey prk = hkdf_sha256_extract(v.salt, v.ikm);
    EXPECT_EQ(hex_encode(prk.view()), v.prk);
    // The output length comes from the expected hex: 84 digits ask for 42 bytes, which crosses
    // into a second block.
    Bytes okm(std::string_view(v.okm).size() / 2);
    hkdf_sha256(v.salt, v.ikm, v.info, okm);
    EXPECT_EQ(hex_encode(okm), v.okm);
  }
}

TEST(HkdfSha256, AKeyIsThePrefixOfTheLongerExpansion) {
  // The 32-byte keys of sync are the first block of the same expansion.
  const Bytes ikm = counting(1, 32), info = counting(9, 5);
  // 100 bytes span four blocks (32+32+32+4), so the key should match only the first block.
  Bytes long_okm(100);
  hkdf_sha256({}, ikm, info, long_okm);
  const SecretKey key = hkdf_sha256_key(ikm, info);
  EXPECT_EQ(hex_encode(key.view()), hex_encode(ByteView(long_okm).first(32)));
}

}  // namespace
}  // namespace pelmora::sync::crypto
