/*
 * Pins the exact text of requests and grants, reads them back, and checks each failure sentence
 * for malformed records.
 */
#include "sync/enroll/enroll_records.h"

#include <gtest/gtest.h>

#include "sync/crypto/encoding.h"
#include "sync/crypto/random.h"

namespace pelmora::sync::enroll {
namespace {

const std::string kPubkey = "hSDwCYkwp1R0i33ctD73Wg2/Og0mOBr066SpjqqbTmo=";

TEST(EnrollRecords, RequestsAreWrittenInKeyOrderAndReadWithOptionalPlatform) {
  // The quote in the name must come out escaped, and the keys must appear in the order name,
  // pubkey, platform.
  EXPECT_EQ(request_text({"Desk \"2\"", kPubkey, "macos"}),
            R"({"name":"Desk \"2\"","pubkey":")" + kPubkey + R"(","platform":"macos"})");
  EXPECT_EQ(request_text({"Desk", kPubkey, std::nullopt}),
            R"({"name":"Desk","pubkey":")" + kPubkey + R"(","platform":null})");

  struct Case {
    std::string text;
    std::optional<EnrollRequest> read;
    const char* error;
  };
  const Case cases[] = {
      {R"({"name":"Desk","pubkey":"k","platform":"macos"})", EnrollRequest{"Desk", "k", "macos"}, nullptr},
      {R"({"name":"Desk","pubkey":"k"})", EnrollRequest{"Desk", "k", std::nullopt}, nullptr},
      {R"({"name":"Desk","pubkey":"k","platform":null,"extra":1})", EnrollRequest{"Desk", "k", std::nullopt}, nullptr},
      {R"({"name":"Desk"})", std::nullopt, "missing field \"pubkey\""},
      {R"({"pubkey":"k"})", std::nullopt, "missing field \"name\""},
      {R"({"name":7,"pubkey":"k"})", std::nullopt, "field \"name\" must be a text"},
      {R"({"name":"Desk","pubkey":"k","platform":3})", std::nullopt, "field \"platform\" must be a text or null"},
      {R"(["Desk"])", std::nullopt, "expected a JSON object"},
      {"not json", std::nullopt, "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = parse_request(c.text);
    if (c.read) {
      ASSERT_TRUE(read.ok()) << read.error();
      EXPECT_EQ(*read, *c.read);
    } else {
      ASSERT_FALSE(read.ok());
      // rfind at position 0 is a prefix test, so "parse error" matches whatever detail the JSON
      // reader adds after it.
      EXPECT_EQ(read.error().rfind(c.error, 0), 0u) << read.error();
    }
  }
}

TEST(EnrollRecords, GrantsCarryTheKeyAndTheRosterBothWays) {
  // Each roster entry is name, pubkey, enrolled_at_ms and platform. The second entry has no
  // platform, which must come out as null.
  EnrollGrant grant{crypto::random_key(), {{"Desk", kPubkey, 1700000000000, "macos"}, {"Old", "k2", 5, std::nullopt}}};
  const crypto::SecretBytes text = grant_text(grant);
  const std::string_view json = crypto::as_text(crypto::view_of(text));
  // The expected text is spelled out in full, so the byte layout is fixed and not just the round
  // trip.
  EXPECT_EQ(json, R"({"nk":")" + crypto::base64_encode(grant.nk.view()) + R"(","roster":[{"name":"Desk","pubkey":")" +
                      kPubkey + R"(","enrolled_at_ms":1700000000000,"platform":"macos"},)" +
                      R"({"name":"Old","pubkey":"k2","enrolled_at_ms":5,"platform":null}]})");

  auto read = parse_grant(json);
  ASSERT_TRUE(read.ok()) << read.error();
  // Reading the written text back must give the same key and the same roster.
  EXPECT_EQ(read->nk, grant.nk);
  EXPECT_EQ(read->roster, grant.roster);
}

TEST(EnrollRecords, GrantsWithoutAUsableKeyOrRosterAreRefused) {
  const std::string key = crypto::base64_encode(crypto::random_key().view());
  // Base64 of 31 bytes, one byte short of a notebook key.
  const std::string short_key = crypto::base64_encode(crypto::Bytes(31, 1));
  struct Case {
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"roster":[]})", "missing field \"nk\""},
      {R"({"nk":")" + key + R"("})", "missing field \"roster\""},
      {R"({"nk":5,"roster":[]})", "field \"nk\" must be a text"},
      {R"({"nk":")" + key + R"(","roster":{}})", "the device roster must be a JSON array"},
      {R"({"nk":")" + key + R"(","roster":[{"name":"a","pubkey":"b"}]})",
       "device entry 1: missing field \"enrolled_at_ms\""},
      {R"({"nk":")" + short_key + R"(","roster":[]})", "bad notebook key in grant"},
      {R"({"nk":"not base64!","roster":[]})", "bad notebook key in grant"},
      {R"({"nk":"","roster":[]})", "bad notebook key in grant"},
  };
  // Each case must fail with exactly its sentence, including the roster reader's own messages,
  // which name the entry number.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = parse_grant(c.text);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), c.error);
  }
}

}  // namespace
}  // namespace pelmora::sync::enroll
