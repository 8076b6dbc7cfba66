/*
 * Tests the recovery code format, the fixed derivation of the recovery key, and opening escrow
 * blobs under different spellings of the code and in damaged forms. The case tables compare exact
 * error sentences.
 */
#include "sync/keys/recovery_escrow.h"

#include <gtest/gtest.h>

#include "sync/crypto/aead.h"
#include "sync/crypto/encoding.h"
#include "sync/crypto/random.h"
#include "sync/keys/codes.h"

namespace pelmora::sync::keys {
namespace {

constexpr const char* kCode = "2345-6789-ABCD-EFGH-JKMN-PQRS-TU";

TEST(KeysRecoveryEscrow, RecoveryCodesAreTwentySixCharactersInGroups) {
  const std::string code = generate_recovery_code();
  // 26 characters in groups of four make six groups of four and one of two, joined by six hyphens:
  // 26 + 6 = 32.
  ASSERT_EQ(code.size(), 32u);
  EXPECT_EQ(group_by_four(normalize_code(code)), code);
  EXPECT_EQ(normalize_code(code).size(), kRecoveryCodeLength);
}

TEST(KeysRecoveryEscrow, TheRecoveryKeyIsFixedByTheNormalisedCode) {
  // A fixed value: every device and release must derive exactly this key.
  EXPECT_EQ(crypto::hex_encode(recovery_key(kCode).view()),
            "c392a5ac117225bac46e2484756f232735c1b2e82670a8b16e26538d405dadb3");
  // The bare lowercase form derives the same key as the grouped upper-case one, so neither hyphens
  // nor letter case enter the key.
  EXPECT_EQ(recovery_key("23456789abcdefghjkmnpqrstu"), recovery_key(kCode));
}

TEST(KeysRecoveryEscrow, OpensUnderEveryWayOfTypingTheCode) {
  const crypto::SecretKey notebook_key = crypto::random_key();
  const crypto::Bytes blob = seal_recovery_escrow(notebook_key, kCode);
  // 72 bytes are the 32-byte notebook key plus the 40 bytes of nonce and tag that the
  // malformed-blob test below relies on.
  ASSERT_EQ(blob.size(), kEscrowBytes);

  struct Case {
    const char* typed;
    const char* error;  // null when it opens
  };
  const Case cases[] = {
      {kCode, nullptr},
      {"2345-6789-abcd-efgh-jkmn-pqrs-tu", nullptr},
      {" 2345 6789 ABCD EFGH JKMN PQRS TU ", nullptr},
      {"23456789ABCDEFGHJKMNPQRSTU", nullptr},
      {"2345-6789-0ABCD-1EFGH-IJKMN-LPQRS-OTU", nullptr},  // look-alikes are dropped
      {"2345-6789-ABCD-EFGH-JKMN-PQRS-TV", "wrong recovery code"},
      {"2345-6789-ABCD-EFGH-JKMN-PQRS-TUV", "wrong recovery code"},
      {"2345-6789-ABCD-EFGH-JKMN-PQRS", "wrong recovery code"},
      {"", "wrong recovery code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto opened = open_recovery_escrow(c.typed, blob);
    if (c.error == nullptr) {
      ASSERT_TRUE(opened.ok()) << opened.error();
      EXPECT_EQ(*opened, notebook_key);
    } else {
      ASSERT_FALSE(opened.ok());
      EXPECT_EQ(opened.error(), c.error);
    }
  }
}

TEST(KeysRecoveryEscrow, MalformedBlobsFailWithTheirOwnSentences) {
  const crypto::Bytes blob = seal_recovery_escrow(crypto::random_key(), kCode);
  // The empty and 31-byte payloads are genuine seals under the right key and label, so they pass
  // authentication and reach the payload length check.
  const crypto::Bytes empty_payload =
      crypto::seal_with_fresh_nonce(recovery_key(kCode), crypto::as_bytes(ESCROW_AAD), {});
  const crypto::Bytes short_payload =
      crypto::seal_with_fresh_nonce(recovery_key(kCode), crypto::as_bytes(ESCROW_AAD), crypto::Bytes(31, 7));
  crypto::Bytes flipped = blob;
  // Flipping one bit of the blob makes authentication fail, which is reported as a wrong code.
  flipped[30] ^= 0x01;
  const crypto::Bytes other_label = crypto::seal_with_fresh_nonce(
      recovery_key(kCode), crypto::as_bytes("another label"), crypto::random_key().view());

  struct Case {
    const char* name;
    crypto::Bytes blob;
    const char* error;
  };
  const Case cases[] = {
      {"empty", {}, "escrow blob too short"},
      {"39 bytes", crypto::Bytes(blob.begin(), blob.begin() + 39), "escrow blob too short"},
      {"40 bytes that authenticate", empty_payload, "bad escrow payload"},
      {"a payload of 31 bytes", short_payload, "bad escrow payload"},
      {"71 bytes", crypto::Bytes(blob.begin(), blob.end() - 1), "wrong recovery code"},
      {"a changed byte", flipped, "wrong recovery code"},
      {"sealed under another label", other_label, "wrong recovery code"},
  };
  // A 39-byte blob is one byte under the 40 of nonce and tag, so it is refused before any key is
  // derived. A 71-byte blob passes that check, but the shortened seal does not authenticate.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto opened = open_recovery_escrow(kCode, c.blob);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), c.error);
  }
}

}  // namespace
}  // namespace pelmora::sync::keys
