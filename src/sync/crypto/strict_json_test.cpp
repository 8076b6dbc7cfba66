/*
 * Tests that read_json refuses repeated keys under each rule set, refuses trailing text, and turns
 * failures into sentences free of library ids. It also tests that the typed field readers accept
 * only their own JSON types and name the field when they fail.
 */
#include "sync/crypto/strict_json.h"

#include <gtest/gtest.h>

namespace pelmora::sync::crypto {
namespace {

TEST(SyncStrictJson, RefusesRepeatedKeysAndTrailingText) {
  struct Case {
    const char* text;
    JsonReadRules rules;
    const char* error;  // null when it reads
  };
  // Three rule sets: refuse every repeat, keep the last value, or allow repeats only inside the
  // "files" member.
  const JsonReadRules refuse{};
  const JsonReadRules last_wins{.refuse_duplicate_keys = false};
  const JsonReadRules files_repeat{.refuse_duplicate_keys = true, .repeats_allowed_in = "files"};
  const Case cases[] = {
      {R"({"a":1,"b":2})", refuse, nullptr},
      {R"({"a":1,"a":2})", refuse, "duplicate field \"a\""},
      {R"({"x":{"a":1,"a":2}})", refuse, "duplicate field \"a\""},
      {R"([{"a":1},{"a":2}])", refuse, nullptr},  // the same key in two objects
      {R"({"a":1,"a":2})", last_wins, nullptr},
      {R"({"files":{"p":1,"p":2}})", files_repeat, nullptr},
      {R"({"files":{"p":{"s":1,"s":2}}})", files_repeat, "duplicate field \"s\""},
      {R"({"other":{"p":1,"p":2}})", files_repeat, "duplicate field \"p\""},
      {R"({"files":{},"files":{}})", files_repeat, "duplicate field \"files\""},
      {"{\"a\":1} \n\t", refuse, nullptr},
      {R"({"a":1}x)", refuse, "parse error"},
      {R"({"a":1}{})", refuse, "parse error"},
      {"", refuse, "parse error"},
      {R"({"a":)", refuse, "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = read_json(c.text, c.rules);
    if (c.error == nullptr) {
      EXPECT_TRUE(read.ok()) << read.error();
    } else {
      ASSERT_FALSE(read.ok());
      EXPECT_EQ(read.error().rfind(c.error, 0), 0u) << read.error();
      // Checks that the library's bracketed error id was removed.
      EXPECT_EQ(read.error().find("json.exception"), std::string::npos) << read.error();
    }
  }
}

TEST(SyncStrictJson, TheLaterOfRepeatedKeysWins) {
  // The designated initializer leaves refuse_duplicate_keys at its default, true.
  auto read = read_json(R"({"files":{"p":1,"q":2,"p":3}})", {.repeats_allowed_in = "files"});
  ASSERT_TRUE(read.ok()) << read.error();
  // "p" ends as 3, the later of its two values.
  EXPECT_EQ((*read)["files"].dump(), R"({"p":3,"q":2})");
}

TEST(SyncStrictJson, FieldsAreReadByTypeWithSentencesNamingThem) {
  auto read = read_json(R"({"t":"x","n":7,"neg":-1,"f":1.0,"b":true,"z":null})");
  ASSERT_TRUE(read.ok());
  const Json& json = *read;
  EXPECT_EQ(*text_field(json, "t"), "x");
  EXPECT_EQ(*unsigned_field(json, "n"), 7u);
  // A negative number and a number with a fraction are refused for an unsigned field.
  EXPECT_EQ(unsigned_field(json, "neg").error(), "field \"neg\" must be an unsigned integer");
  EXPECT_EQ(unsigned_field(json, "f").error(), "field \"f\" must be an unsigned integer");
  EXPECT_EQ(unsigned_field(json, "t").error(), "field \"t\" must be an unsigned integer");
  EXPECT_EQ(text_field(json, "n").error(), "field \"n\" must be a text");
  EXPECT_EQ(bool_field(json, "n").error(), "field \"n\" must be true or false");
  EXPECT_EQ(text_field(json, "missing").error(), "missing field \"missing\"");
  EXPECT_FALSE(optional_text_field(json, "z")->has_value());
  EXPECT_FALSE(optional_text_field(json, "missing")->has_value());
  // A present value of the wrong type fails; it does not read as none.
  EXPECT_FALSE(optional_text_field(json, "n").ok());
  EXPECT_EQ(**optional_unsigned_field(json, "n"), 7u);
}

}  // namespace
}  // namespace pelmora::sync::crypto
