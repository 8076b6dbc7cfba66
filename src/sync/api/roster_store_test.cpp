/*
 * Tests the roster store against a fake sync service shared by the whole suite and reset before
 * each test. Two tokens on one account act as two devices racing. The tests check that saves carry
 * the loaded revision and that a stale save fails, that stored content is read strictly, and that
 * record_self keeps one entry per device across a rename.
 */
#include "sync/api/roster_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "lib/keychain/memory_secret_store.h"
#include "sync/crypto/random.h"
#include "sync/envelope/blob_id.h"
#include "sync/envelope/envelope.h"
#include "sync/envelope/sync_keys.h"
#include "sync/keys/keychain_keys.h"
#include "sync/roster/roster_blob.h"
#include "testing/fake_service.h"
#include "testing/sync_world.h"

namespace pelmora::sync::api {
namespace {

using roster::RosterEntry;

class SyncRosterStoreTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fake_ = std::make_unique<testing::FakeService>("sync"); }
  static void TearDownTestSuite() { fake_.reset(); }
  // Reset per test because the fake lives for the whole suite.
  void SetUp() override {
    fake_->reset();
    fake_->configure({{"tokens", {{"tok-a", "account"}, {"tok-b", "account"}}}});
  }
  SyncApi api(const std::string& token = "tok-a") const {
    return SyncApi(fake_->base(), token, testing::quick_timeouts());
  }
  // Stores the text as the roster blob's content, as a device of another build might have.
  void store_roster_text(const std::string& text) const {
    const std::string id = roster::roster_blob_id(keys_.path_mac_key);
    const auto bytes = crypto::as_bytes(text);
    const envelope::Header header{1, std::string(roster::ROSTER_PATH), 1, bytes.size(),
                                  envelope::content_sha256(bytes)};
    // Base revision 0 creates the blob, which then stands at revision 1.
    ASSERT_TRUE(api().put_blob(id, 0, envelope::seal(keys_.content_key, id, 1, header, bytes)).ok());
  }

  static std::unique_ptr<testing::FakeService> fake_;
  const crypto::SecretKey notebook_key_ = crypto::random_key();
  const envelope::SyncKeys keys_ = envelope::derive_sync_keys(notebook_key_);
};

std::unique_ptr<testing::FakeService> SyncRosterStoreTest::fake_;

// Two fixed entries, one naming a platform and one with none.
const RosterEntry kStudio{"Studio", std::string(43, 'A') + "=", 1000, "macos"};
const RosterEntry kLaptop{"Laptop", std::string(43, 'B') + "=", 2000, std::nullopt};

TEST_F(SyncRosterStoreTest, SavesAreBasedOnTheLoadedRevision) {
  auto empty = read_roster(api(), notebook_key_);
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_TRUE(empty->roster.empty());
  EXPECT_EQ(empty->rev, 0u);
  // Saving at base 0 creates the roster at revision 1, which both devices then load.
  ASSERT_TRUE(save_roster(api(), keys_.content_key, keys_.path_mac_key, {kStudio}, 0).ok());

  // Two devices load the same revision; the second save must not overwrite the first.
  auto on_a = load_roster(api("tok-a"), keys_.content_key, keys_.path_mac_key);
  auto on_b = load_roster(api("tok-b"), keys_.content_key, keys_.path_mac_key);
  ASSERT_TRUE(on_a.ok() && on_b.ok());
  EXPECT_EQ(on_a->rev, 1u);
  on_a->roster.push_back(kLaptop);
  ASSERT_TRUE(save_roster(api("tok-a"), keys_.content_key, keys_.path_mac_key, on_a->roster, on_a->rev).ok());
  // B still holds revision 1 after A moved it to 2, so its save conflicts.
  auto late = save_roster(api("tok-b"), keys_.content_key, keys_.path_mac_key, on_b->roster, on_b->rev);
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.error(), "roster changed concurrently \xE2\x80\x94 try approving again");

  auto final = read_roster(api(), notebook_key_);
  ASSERT_TRUE(final.ok());
  // Only A's change survives, at revision 2.
  EXPECT_EQ(final->roster, (roster::Roster{kStudio, kLaptop}));
  EXPECT_EQ(final->rev, 2u);
}

TEST_F(SyncRosterStoreTest, StoredContentIsReadStrictly) {
  // An empty list is a valid roster; revision 1 tells it apart from no blob at all.
  store_roster_text("[]");
  auto empty = read_roster(api(), notebook_key_);
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_TRUE(empty->roster.empty());
  EXPECT_EQ(empty->rev, 1u);

  // Reset so the next put at base 0 creates the blob again.
  fake_->reset();
  fake_->configure({{"tokens", {{"tok-a", "account"}}}});
  // An entry lacking required fields makes the whole read fail.
  store_roster_text(R"([{"name":"Studio","pubkey":"x"}])");
  EXPECT_FALSE(read_roster(api(), notebook_key_).ok());
}

TEST_F(SyncRosterStoreTest, RecordSelfWritesOneEntryPerDevice) {
  keychain::MemorySecretStore keychain;
  auto missing = record_self(api(), keychain, notebook_key_, "Studio");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "this device has no sync key yet");
  // The missing key is caught before any request reaches the service.
  EXPECT_TRUE(fake_->requests().empty());

  ASSERT_TRUE(keys::store_key(keychain, keys::kDeviceSecretKeyAccount, crypto::random_key()).ok());
  ASSERT_TRUE(record_self(api(), keychain, notebook_key_, "Studio").ok());
  // The renamed second call replaces this device's entry rather than adding one; two saves leave
  // revision 2.
  ASSERT_TRUE(record_self(api(), keychain, notebook_key_, "Studio renamed").ok());
  auto loaded = read_roster(api(), notebook_key_);
  ASSERT_TRUE(loaded.ok());
  ASSERT_EQ(loaded->roster.size(), 1u);
  EXPECT_EQ(loaded->roster[0].name, "Studio renamed");
  EXPECT_EQ(loaded->roster[0].platform, std::string(roster::kThisPlatform));
  EXPECT_EQ(loaded->rev, 2u);
}

}  // namespace
}  // namespace pelmora::sync::api
