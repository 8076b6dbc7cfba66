/*
 * Tests for reading, writing and deleting the sync keys in a keychain. The first three tests use
 * an in-memory store, which lets a case put any raw text under an account or make every call fail
 * with a chosen message. The last fixture runs the same calls against the system keychain and
 * skips itself unless a private test keyring is set up. Each test builds its own store, so no
 * state passes between tests.
 */
#include "sync/keys/keychain_keys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "lib/keychain/memory_secret_store.h"
#include "sync/crypto/encoding.h"
#include "sync/crypto/random.h"

namespace pelmora::sync::keys {
namespace {

// 64 hex digits, which decode to the 32 bytes a key must have; the cases below cut, extend, pad or
// spoil it.
constexpr const char* kHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

TEST(KeysStoredValue, IsReadAfterTrimmingAsHexOfExactlyThirtyTwoBytes) {
  struct Case {
    const char* name;
    std::string stored;
    const char* error;  // null when it reads as the key
  };
  const std::string hex = kHex;
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The errors show the order of the checks. Blanks are trimmed at the ends only. The hex decoder
  // runs next, so 63 digits fail there as odd. Only a decoded value that is not 32 bytes gets the
  // length error: 62 digits give 31 bytes, 66 digits give 33, and the empty string gives 0.
  const Case cases[] = {
      {"as written", hex, nullptr},
      {"upper-case digits", upper, nullptr},
      {"a trailing line break", hex + "\n", nullptr},
      {"surrounding blanks", "  \t" + hex + " \r\n", nullptr},
      {"62 digits", hex.substr(0, 62), "bad key length in keychain"},
      {"66 digits", hex + "20", "bad key length in keychain"},
      {"empty", "", "bad key length in keychain"},
      {"63 digits", hex.substr(0, 63), "odd number of hex digits"},
      {"a character that is no digit", "zz" + hex.substr(2), "invalid hex character at position 0"},
      {"a blank inside", hex.substr(0, 32) + " " + hex.substr(32), "invalid hex character at position 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keychain::MemorySecretStore store;
    ASSERT_TRUE(store.set(kSyncService, kNotebookKeyAccount, c.stored).ok());
    auto loaded = load_key(store, kNotebookKeyAccount);
    if (c.error == nullptr) {
      ASSERT_TRUE(loaded.ok()) << loaded.error();
      ASSERT_TRUE(loaded->has_value());
      // Upper-case or padded input still yields the same bytes, so encoding them again gives the
      // lowercase original.
      EXPECT_EQ(crypto::hex_encode((*loaded)->view()), hex);
    } else {
      ASSERT_FALSE(loaded.ok());
      EXPECT_EQ(loaded.error(), c.error);
    }
  }
}

TEST(KeysStoredValue, KeysAreWrittenAsLowercaseHexUnderTheirOwnAccounts) {
  keychain::MemorySecretStore store;
  // An account that was never written reads as success with no value, not as a failure.
  EXPECT_FALSE(load_key(store, kNotebookKeyAccount)->has_value());

  auto key = crypto::hex_decode("ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789");
  ASSERT_TRUE(key.ok());
  ASSERT_TRUE(store_key(store, kDeviceSecretKeyAccount, crypto::SecretKey(crypto::view_of(*key))).ok());
  // The raw item holds lowercase hex even though the key was decoded from upper-case digits.
  EXPECT_EQ(store.get(kSyncService, kDeviceSecretKeyAccount)->value(),
            "abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789");
  // Storing under the device account leaves the notebook account empty.
  EXPECT_FALSE(load_key(store, kNotebookKeyAccount)->has_value());

  ASSERT_TRUE(delete_key(store, kDeviceSecretKeyAccount).ok());
  EXPECT_FALSE(load_key(store, kDeviceSecretKeyAccount)->has_value());
  EXPECT_TRUE(delete_key(store, kDeviceSecretKeyAccount).ok()) << "deleting a missing item succeeds";
}

TEST(KeysStoredValue, KeychainFailuresArePassedOnAsTheyAre) {
  keychain::MemorySecretStore store;
  // From here on every store call fails with this text, and each of the three functions must
  // return it unchanged.
  store.fail_with("the keyring is locked");
  EXPECT_EQ(load_key(store, kNotebookKeyAccount).error(), "the keyring is locked");
  EXPECT_EQ(store_key(store, kNotebookKeyAccount, crypto::random_key()).error(), "the keyring is locked");
  EXPECT_EQ(delete_key(store, kNotebookKeyAccount).error(), "the keyring is locked");
}

// The real Secret Service: run inside a private keyring session
// (tests/native/with_keyring.sh), never against a user's own keyring.
class KeysSystemKeychain : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both conditions must hold: the variable marks a private session, and the reachability check
    // skips machines that have no Secret Service at all.
    if (std::getenv("PELMORA_TEST_KEYRING") == nullptr || !keychain::secret_service_reachable()) {
      GTEST_SKIP() << "no private test keyring (run through tests/native/with_keyring.sh)";
    }
  }
  // The member is bound when the fixture is constructed, before SetUp runs, so
  // system_secret_store() is called even in runs that skip.
  keychain::SecretStore& store = keychain::system_secret_store();
};

TEST_F(KeysSystemKeychain, KeysRoundTripThroughTheKeyring) {
  // Clearing both accounts first makes the test independent of items left behind by an earlier
  // run.
  ASSERT_TRUE(delete_key(store, kNotebookKeyAccount).ok());
  ASSERT_TRUE(delete_key(store, kDeviceSecretKeyAccount).ok());
  auto missing = load_key(store, kNotebookKeyAccount);
  ASSERT_TRUE(missing.ok()) << missing.error();
  EXPECT_FALSE(missing->has_value());

  const crypto::SecretKey first = crypto::random_key(), second = crypto::random_key(), device = crypto::random_key();
  ASSERT_TRUE(store_key(store, kNotebookKeyAccount, first).ok());
  ASSERT_TRUE(store_key(store, kDeviceSecretKeyAccount, device).ok());
  ASSERT_TRUE(store_key(store, kNotebookKeyAccount, second).ok()) << "a second store replaces the value";

  auto notebook = load_key(store, kNotebookKeyAccount);
  ASSERT_TRUE(notebook.ok()) << notebook.error();
  ASSERT_TRUE(notebook->has_value());
  EXPECT_EQ(**notebook, second);
  // The keyring item holds the hex of the second key, so the second store overwrote the value
  // rather than adding another item.
  EXPECT_EQ(store.get(kSyncService, kNotebookKeyAccount)->value(), crypto::hex_encode(second.view()));
  EXPECT_EQ(**load_key(store, kDeviceSecretKeyAccount), device);

  ASSERT_TRUE(delete_key(store, kNotebookKeyAccount).ok());
  EXPECT_FALSE(load_key(store, kNotebookKeyAccount)->has_value());
  EXPECT_TRUE(load_key(store, kDeviceSecretKeyAccount)->has_value()) << "the other account stays";
  // Deleting the now missing item must still succeed; the next line leaves the keyring empty.
  EXPECT_TRUE(delete_key(store, kNotebookKeyAccount).ok());
  ASSERT_TRUE(delete_key(store, kDeviceSecretKeyAccount).ok());
}

}  // namespace
}  // namespace pelmora::sync::keys
