/*
 * Tests the merge rule of upsert, the stored text and envelope of the roster, the reading of
 * malformed roster blobs, and building this device's own entry from the key in a keychain. The
 * blob fixture holds one random content key and one blob id. Its helper seals any text as a
 * roster, so the parser can be fed content that seal_roster would never write.
 */
#include <gtest/gtest.h>

#include "lib/keychain/memory_secret_store.h"
#include "sync/crypto/encoding.h"
#include "sync/crypto/random.h"
#include "sync/envelope/blob_id.h"
#include "sync/envelope/envelope.h"
#include "sync/keys/keychain_keys.h"
#include "sync/roster/roster_blob.h"
#include "sync/roster/roster_entry.h"
#include "sync/roster/self_entry.h"

namespace pelmora::sync::roster {
namespace {

TEST(RosterUpsert, MergesByPublicKeyKeepingTimeAndPosition) {
  const Roster base = {{"Desk", "k1", 100, "macos"}, {"Laptop", "k2", 200, std::nullopt}};
  struct Case {
    const char* name;
    RosterEntry entry;
    Roster expected;
  };
  // Each case starts from a fresh copy of base. In the rename case the new time 999 and the
  // missing platform are ignored, so 100 and "macos" stay. Keys match case-sensitively, so "K1" is
  // appended beside "k1".
  const Case cases[] = {
      {"a new device is appended",
       {"Phone", "k3", 300, "ios"},
       {{"Desk", "k1", 100, "macos"}, {"Laptop", "k2", 200, std::nullopt}, {"Phone", "k3", 300, "ios"}}},
      {"a known key is renamed in place",
       {"Desk at home", "k1", 999, std::nullopt},
       {{"Desk at home", "k1", 100, "macos"}, {"Laptop", "k2", 200, std::nullopt}}},
      {"a named platform replaces the old",
       {"Laptop", "k2", 999, "windows"},
       {{"Desk", "k1", 100, "macos"}, {"Laptop", "k2", 200, "windows"}}},
      {"keys compare exactly",
       {"Other", "K1", 5, std::nullopt},
       {{"Desk", "k1", 100, "macos"}, {"Laptop", "k2", 200, std::nullopt}, {"Other", "K1", 5, std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Roster roster = base;
    upsert(roster, c.entry);
    EXPECT_EQ(roster, c.expected);
  }
}

TEST(RosterUpsert, OnlyTheFirstOfDuplicateKeysIsChanged) {
  Roster roster = {{"A", "k", 1, std::nullopt}, {"B", "k", 2, std::nullopt}};
  upsert(roster, {"C", "k", 3, std::nullopt});
  // The first entry takes the name "C" but keeps its time 1; the second "k" entry is left
  // untouched.
  EXPECT_EQ(roster, (Roster{{"C", "k", 1, std::nullopt}, {"B", "k", 2, std::nullopt}}));
}

class RosterBlob : public ::testing::Test {
 protected:
  const crypto::SecretKey content_key = crypto::random_key();
  const std::string id = roster_blob_id(crypto::random_key());

  // The header's time is 1, and its length and digest match the text, so only the text decides
  // whether reading succeeds.
  crypto::Bytes sealed_text(std::string_view text) {
    const envelope::Header header{1, std::string(ROSTER_PATH), 1, text.size(),
                                  envelope::content_sha256(crypto::as_bytes(text))};
    return envelope::seal(content_key, id, envelope::kFileKind, header, crypto::as_bytes(text));
  }
};

TEST_F(RosterBlob, IsACompactArrayInAnEnvelopeOfTheHiddenPath) {
  const Roster roster = {{"Desk", "k1", 100, "macos"}, {"Laptop", "k2", 200, std::nullopt}};
  const std::string expected_text = R"([{"name":"Desk","pubkey":"k1","enrolled_at_ms":100,"platform":"macos"},)"
                                    R"({"name":"Laptop","pubkey":"k2","enrolled_at_ms":200,"platform":null}])";
  // The exact bytes are compared, which pins the key order and the null written for a missing
  // platform.
  EXPECT_EQ(roster_text(roster), expected_text);

  const crypto::Bytes blob = seal_roster(content_key, id, roster, 1700000000000);
  auto opened = envelope::open(content_key, id, blob);
  ASSERT_TRUE(opened.ok()) << opened.error();
  // The header carries the roster path and the time that was passed to seal_roster.
  EXPECT_EQ(opened->header, (envelope::Header{1, ".orvel/devices", 1700000000000, expected_text.size(),
                                              envelope::content_sha256(crypto::as_bytes(expected_text))}));
  EXPECT_EQ(crypto::as_text(opened->content), expected_text);

  auto read = open_roster(content_key, id, blob);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(*read, roster);
}

TEST_F(RosterBlob, ReadsTheStoredFormAndRefusesDamagedOnes) {
  // A seal under another content key fails in the envelope layer, so its message is the envelope's
  // and not the parser's.
  struct Case {
    const char* name;
    crypto::Bytes blob;
    std::size_t entries;
    const char* error;  // null when it reads
  };
  const Case cases[] = {
      {"an empty array", sealed_text("[]"), 0, nullptr},
      {"entries with unknown keys and no platform",
       sealed_text(R"([{"name":"a","pubkey":"b","enrolled_at_ms":1,"x":2}])"), 1, nullptr},
      {"an entry without its enrolment time",
       sealed_text(R"([{"name":"a","pubkey":"b","enrolled_at_ms":1},{"name":"c","pubkey":"d"}])"), 0,
       "device entry 2: missing field \"enrolled_at_ms\""},
      {"an object instead of an array", sealed_text("{}"), 0, "the device roster must be a JSON array"},
      {"not JSON", sealed_text("devices"), 0, "parse error"},
      {"sealed under another key", seal_roster(crypto::random_key(), id, {}, 1), 0, "envelope authentication failed"},
      {"too short to be an envelope", crypto::Bytes(10, 0), 0, "envelope too short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = open_roster(content_key, id, c.blob);
    if (c.error == nullptr) {
      ASSERT_TRUE(read.ok()) << read.error();
      EXPECT_EQ(read->size(), c.entries);
    } else {
      ASSERT_FALSE(read.ok());
      // Errors are compared as prefixes, so a message that continues after these words still
      // matches.
      EXPECT_EQ(read.error().rfind(c.error, 0), 0u) << read.error();
    }
  }
}

TEST(RosterSelfEntry, NamesThisDeviceByTheKeyInTheKeychain) {
  keychain::MemorySecretStore store;
  auto none = self_entry(store, "Desk");
  ASSERT_TRUE(none.ok());
  // Without a device secret, both self_entry and self_pubkey succeed with none.
  EXPECT_FALSE(none->has_value()) << "no device key yet";
  EXPECT_FALSE(self_pubkey(store)->has_value());

  // RFC 7748's key pair, so the public key is known.
  ASSERT_TRUE(store
                  .set(keys::kSyncService, keys::kDeviceSecretKeyAccount,
                       "77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a")
                  .ok());
  // Taken before the call, so the entry's time can be bounded from below.
  const std::uint64_t before = now_ms();
  auto entry = self_entry(store, "Desk");
  ASSERT_TRUE(entry.ok()) << entry.error();
  ASSERT_TRUE(entry->has_value());
  EXPECT_EQ((*entry)->name, "Desk");
  EXPECT_EQ((*entry)->pubkey, "hSDwCYkwp1R0i33ctD73Wg2/Og0mOBr066SpjqqbTmo=");
  EXPECT_EQ((*entry)->platform, std::optional<std::string>("linux"));
  EXPECT_GE((*entry)->enrolled_at_ms, before);
  // self_pubkey derives the same Base64 key that self_entry put in the entry.
  EXPECT_EQ(**self_pubkey(store), (*entry)->pubkey);

  // The keychain's failure text reaches the caller unchanged.
  store.fail_with("the keyring is locked");
  EXPECT_EQ(self_entry(store, "Desk").error(), "the keyring is locked");
}

}  // namespace
}  // namespace pelmora::sync::roster
