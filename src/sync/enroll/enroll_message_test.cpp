/*
 * Checks the sealed layout and then the failure sentences for a short message, the wrong slot, the
 * wrong key and a changed byte.
 */
#include "sync/enroll/enroll_message.h"

#include <gtest/gtest.h>

#include "sync/crypto/random.h"

namespace pelmora::sync::enroll {
namespace {

TEST(EnrollMessage, OpensOnlyUnderTheSameKeyAndSlot) {
  const crypto::SecretKey key = crypto::random_key();
  const std::string record = R"({"name":"Desk","pubkey":"x","platform":null})";
  const crypto::Bytes message = seal_msg(key, ENROLL_REQUEST_AAD, crypto::as_bytes(record));
  // The sealed size is a 24-byte nonce, plus the plaintext, plus a 16-byte tag.
  ASSERT_EQ(message.size(), 24 + record.size() + 16);

  auto opened = open_msg(key, ENROLL_REQUEST_AAD, message);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(crypto::as_text(crypto::view_of(*opened)), record);

  crypto::Bytes changed = message;
  // Byte 24 is the first byte after the nonce, so this flips a ciphertext bit.
  changed[24] ^= 0x01;
  // Sealing an empty record gives exactly 40 bytes. Dropping its last byte gives the 39-byte case.
  const crypto::Bytes empty_record = seal_msg(key, ENROLL_GRANT_AAD, {});
  struct Case {
    const char* name;
    crypto::SecretKey key;
    std::string_view slot;
    crypto::Bytes message;
    const char* error;
  };
  const Case cases[] = {
      {"empty", key, ENROLL_REQUEST_AAD, {}, "enrollment message too short"},
      {"39 bytes", key, ENROLL_GRANT_AAD, crypto::Bytes(empty_record.begin(), empty_record.end() - 1),
       "enrollment message too short"},
      {"the other slot's label", key, ENROLL_GRANT_AAD, message, "enrollment message failed to authenticate"},
      {"another code's key", crypto::random_key(), ENROLL_REQUEST_AAD, message,
       "enrollment message failed to authenticate"},
      {"a changed byte", key, ENROLL_REQUEST_AAD, changed, "enrollment message failed to authenticate"},
  };
  // Each case must fail with exactly its own sentence.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto failed = open_msg(c.key, c.slot, c.message);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), c.error);
  }

  // The 40-byte minimum is inclusive: a message of exactly 40 bytes that authenticates opens to an
  // empty record.
  auto empty = open_msg(key, ENROLL_GRANT_AAD, empty_record);
  ASSERT_TRUE(empty.ok()) << "40 bytes that authenticate hold an empty record";
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace pelmora::sync::enroll
