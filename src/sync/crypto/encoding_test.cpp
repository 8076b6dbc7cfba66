/*
 * Tests the hex and Base64 codecs with tables of inputs, checking the exact output for texts that
 * decode and the exact error sentence for those that must fail.
 */
#include "sync/crypto/encoding.h"

#include <gtest/gtest.h>

namespace pelmora::sync::crypto {
namespace {

// Turns decoded bytes into a std::string so EXPECT_EQ compares whole values, non-ASCII bytes
// included.
std::string text_of(const SecretBytes& bytes) { return std::string(as_text(view_of(bytes))); }

TEST(SyncEncoding, HexIsLowercaseOnTheWayOutAndEitherCaseOnTheWayIn) {
  EXPECT_EQ(hex_encode(as_bytes("\x01\xab\xff")), "01abff");
  // Empty input encodes to empty text.
  EXPECT_EQ(hex_encode({}), "");

  struct Case {
    const char* text;
    const char* decoded;  // null when it must fail
    // Compared in full with the decoder's sentence, so a change to the wording breaks this test.
    const char* error;
  };
  const Case cases[] = {
      {"", "", nullptr},
      {"41ab", "\x41\xab", nullptr},
      {"41AB", "\x41\xab", nullptr},
      {"41a", nullptr, "odd number of hex digits"},
      {"41ag", nullptr, "invalid hex character at position 3"},
      {" 41", nullptr, "invalid hex character at position 0"},
  };
  for (const Case& c : cases) {
    // Prints the input text with any failure inside the loop.
    SCOPED_TRACE(c.text);
    auto decoded = hex_decode(c.text);
    if (c.decoded != nullptr) {
      ASSERT_TRUE(decoded.ok()) << decoded.error();
      EXPECT_EQ(text_of(*decoded), c.decoded);
    } else {
      ASSERT_FALSE(decoded.ok());
      EXPECT_EQ(decoded.error(), c.error);
    }
  }
}

TEST(SyncEncoding, Base64IsTheStandardAlphabetWithPaddingRequired) {
  // Empty input gives empty text, with no padding.
  EXPECT_EQ(base64_encode(as_bytes("")), "");
  EXPECT_EQ(base64_encode(as_bytes("A")), "QQ==");
  // These bytes were chosen so the output uses '+' and '/', the two characters where the standard
  // and URL alphabets differ.
  EXPECT_EQ(base64_encode(as_bytes("\xfb\xff")), "+/8=");

  struct Case {
    const char* text;
    const char* decoded;  // null when it must fail
  };
  const Case cases[] = {
      {"", ""},
      {"QQ==", "A"},
      {"+/8=", "\xfb\xff"},
      {"QUJD", "ABC"},
      {"QQ", nullptr},    // padding missing
      {"QQ=", nullptr},   // padding cut short
      {"-_8=", nullptr},  // the URL alphabet
      {"QR==", nullptr},  // bits left over in the last character
      {"QUJD\n", nullptr},
      {"QUJD QUJD", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto decoded = base64_decode(c.text);
    if (c.decoded != nullptr) {
      ASSERT_TRUE(decoded.ok()) << decoded.error();
      EXPECT_EQ(text_of(*decoded), c.decoded);
    } else {
      ASSERT_FALSE(decoded.ok());
      // Every Base64 failure shares one sentence, unlike the hex decoder's specific ones.
      EXPECT_EQ(decoded.error(), "invalid Base64 text");
    }
  }
}

}  // namespace
}  // namespace pelmora::sync::crypto
