/*
 * Pins the derived key for one secret and salt, and the refusal sentence for each salt length
 * around the bounds.
 */
#include "sync/enroll/stretch.h"

#include <gtest/gtest.h>

#include "sync/crypto/encoding.h"

namespace pelmora::sync::enroll {
namespace {

TEST(EnrollStretch, MatchesAFixedArgon2idVector) {
  // Computed independently with the Argon2 reference tool: Argon2id v19,
  // 65536 KiB, 3 passes, 1 lane, 32 bytes. Both devices must get this key.
  auto key = stretch("23456789ABCD", crypto::as_bytes("pelmora-salt-16b"));
  ASSERT_TRUE(key.ok()) << key.error();
  EXPECT_EQ(crypto::hex_encode(key->view()), "2b445083a460c7c9dd5fa9ee795ed31de45965f8cc343995436b0845684a513e");
}

TEST(EnrollStretch, SaltsOtherThanSixteenBytesAreRefusedWithASentence) {
  struct Case {
    std::size_t length;
    const char* error;
  };
  // 7 and 8 sit on either side of the split between the two sentences. 15 and 17 sit on either
  // side of the only accepted length.
  const Case cases[] = {
      {0, "salt is too short"},
      {7, "salt is too short"},
      {8, "the enrollment's salt is 8 bytes long, but this device can only use salts of 16 bytes"},
      {15, "the enrollment's salt is 15 bytes long, but this device can only use salts of 16 bytes"},
      {17, "the enrollment's salt is 17 bytes long, but this device can only use salts of 16 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    // Every salt byte is 1. Only the length matters here, since the length is checked before any
    // derivation.
    auto key = stretch("23456789ABCD", crypto::Bytes(c.length, 1));
    ASSERT_FALSE(key.ok());
    EXPECT_EQ(key.error(), c.error);
  }
}

}  // namespace
}  // namespace pelmora::sync::enroll
