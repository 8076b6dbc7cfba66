#include "sync/keys/codes.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace pelmora::sync::keys {
namespace {

TEST(CodeNormalize, UpperCasesFullyAndKeepsOnlyAlphabetCharacters) {
  struct Case {
    const char* typed;
    const char* normalized;
  };
  const Case cases[] = {
      {"abcd-efgh", "ABCDEFGH"},
      {"  2345 6789\t", "23456789"},
      {"A0B1CIDLEOF", "ABCDEF"},             // look-alikes are dropped, not read as 0 -> O
      {"aioul", "AU"},                       // lower-case look-alikes too
      {"\xC3\x9F", "SS"},                    // sharp s becomes two letters
      {"\xEF\xAC\x80\xEF\xAC\x86", "FFST"},  // the ligatures ff and st
      {"\xEF\xAC\x83", "FF"},                // ffi: the I is dropped after expanding
      {"\xC7\xB0", "J"},                     // j with caron expands to J and a combining mark
      {"\xC5\xBF", "S"},                     // long s
      {"\xC3\xA9", ""},                      // precomposed e-acute stays non-ASCII
      {"e\xCC\x81", "E"},                    // e plus a combining accent keeps the E
      {"\xEF\xBC\xA1", ""},                  // full-width A
      {"A\xFF"
       "B",
       "AB"},  // an invalid byte is dropped
      {"pelmora://sync/join?code=ABCD", "PEMRASYNCJNCDEABCD"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(normalize_code(c.typed), c.normalized);
  }
}

TEST(CodeGroupByFour, JoinsGroupsOfFourWithDashes) {
  struct Case {
    const char* text;
    const char* grouped;
  };
  const Case cases[] = {
      {"", ""},
      {"ABC", "ABC"},
      {"ABCD", "ABCD"},
      {"ABCDE", "ABCD-E"},
      {"ABCDEFGHJKMNPQRS", "ABCD-EFGH-JKMN-PQRS"},
      {"ABCDEFGHJKMNPQRSTUVWXYZ234", "ABCD-EFGH-JKMN-PQRS-TUVW-XYZ2-34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(group_by_four(c.text), c.grouped);
  }
}

std::function<std::uint8_t()> scripted(std::vector<std::uint8_t> bytes, std::size_t& drawn) {
  return [bytes = std::move(bytes), &drawn]() {
    EXPECT_LT(drawn, bytes.size()) << "drew more bytes than scripted";
    return drawn < bytes.size() ? bytes[drawn++] : std::uint8_t{0};
  };
}

TEST(CodeRandom, RedrawsBytesAbove247AndMapsTheRestByRemainder) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::size_t n;
    const char* code;
  };
  const Case cases[] = {
      {"index by remainder", {0, 30, 31, 247}, 4, "2Z2Z"},
      {"unfair bytes are drawn again", {248, 255, 249, 1}, 1, "3"},
      {"zero characters draw nothing", {}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t drawn = 0;
    EXPECT_EQ(random_code(c.n, scripted(c.bytes, drawn)), c.code);
    EXPECT_EQ(drawn, c.bytes.size());
  }
}

TEST(CodeRandom, EveryFairByteValueGivesEachCharacterEqually) {
  std::vector<std::uint8_t> all;
  for (int b = 0; b <= 247; ++b) all.push_back(static_cast<std::uint8_t>(b));
  std::size_t drawn = 0;
  const std::string code = random_code(all.size(), scripted(all, drawn));
  std::map<char, int> counts;
  for (char c : code) ++counts[c];
  EXPECT_EQ(counts.size(), CODE_ALPHABET.size());
  for (const auto& [c, count] : counts) EXPECT_EQ(count, 8) << c;
}

TEST(CodeRandom, TheSecureSourceDrawsOnlyAlphabetCharacters) {
  const std::string code = random_code(2000);
  ASSERT_EQ(code.size(), 2000u);
  EXPECT_EQ(code.find_first_not_of(CODE_ALPHABET), std::string::npos);
  std::map<char, int> counts;
  for (char c : code) ++counts[c];
  // 2000 draws miss a character with a probability far below one in a million.
  EXPECT_EQ(counts.size(), CODE_ALPHABET.size());
}

}  // namespace
}  // namespace pelmora::sync::keys
