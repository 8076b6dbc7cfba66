/*
 * Pins the display form and the tail, checks that many ways of typing one code parse to the same
 * handle and secret, and checks that anything else fails with one fixed sentence.
 */
#include "sync/enroll/device_code.h"

#include <gtest/gtest.h>

#include "sync/keys/codes.h"

namespace pelmora::sync::enroll {
namespace {

TEST(EnrollDeviceCode, EveryWayOfTypingTheCodeGivesOneHandleAndSecret) {
  const std::string display = display_code("ABCD", "EFGHJKMNPQRS");
  ASSERT_EQ(display, "ABCD-EFGH-JKMN-PQRS");
  EXPECT_EQ(code_tail("EFGHJKMNPQRS"), "PQRS");

  // Lower case, blanks, dashes, no separators, a newline and a trailing dash must all normalise to
  // the same sixteen characters.
  for (const char* typed : {"ABCD-EFGH-JKMN-PQRS", "abcd efgh jkmn pqrs", "ABCDEFGHJKMNPQRS", " abcd-EFGH jkmn-pqrs\n",
                            "ABCD-EFGH-JKMN-PQRS-"}) {
    SCOPED_TRACE(typed);
    auto parsed = parse_code(typed);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->handle, "ABCD");
    EXPECT_EQ(parsed->secret, "EFGHJKMNPQRS");
  }
}

TEST(EnrollDeviceCode, AnythingButSixteenCodeCharactersIsRefused) {
  // Whatever the cause, each refusal must carry the same single sentence.
  for (const char* typed : {
           "ABCD-EFGH-JKMN-PQR",                            // 15
           "ABCD-EFGH-JKMN-PQRST",                          // 17
           "ABCD-EFGH-JKMN-PQ-S",                           // a dash where a character was
           "ABCD-EFGH-JKMN-PQ S",                           // a blank where a character was
           "ABCD-EFGH-JKMN-PQ0S",                           // a zero is no code character
           "pelmora://sync/join?code=ABCD-EFGH-JKMN-PQRS",  // the link's letters count too
           "",
       }) {
    SCOPED_TRACE(typed);
    auto parsed = parse_code(typed);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error(), "that doesn't look like a device code");
  }
}

TEST(EnrollDeviceCode, FreshCodesAreFourAndTwelveAlphabetCharacters) {
  const DeviceCode code = generate_device_code();
  EXPECT_EQ(code.handle.size(), kHandleLength);
  EXPECT_EQ(code.secret.size(), kSecretLength);
  // Every character of a fresh code must come from CODE_ALPHABET. Display then parse must give
  // back the same secret.
  EXPECT_EQ((code.handle + code.secret).find_first_not_of(keys::CODE_ALPHABET), std::string::npos);
  auto parsed = parse_code(display_code(code.handle, code.secret));
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed->secret, code.secret);
}

}  // namespace
}  // namespace pelmora::sync::enroll
