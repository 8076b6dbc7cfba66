/*
 * Checks the field filter, the round trip and the failure sentence against the in-memory store. It
 * also runs the three commands against a real Secret Service when the private test keyring is
 * present.
 */
#include "lib/keychain/keychain_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "lib/keychain/memory_secret_store.h"
#include "lib/keychain/settings_secrets.h"

namespace pelmora::keychain {
namespace {

TEST(SecretSettings, OnlyTheFourSecretFieldsAreAddressable) {
  MemorySecretStore store;
  for (const auto field : kSecretFields) {
    EXPECT_TRUE(write_secret_setting(store, std::string(field), "value").ok()) << field;
  }
  // A trailing space, another case and the empty name are refused like any other name, for read,
  // write and delete alike.
  for (const char* field : {"mode", "apiKey ", "APIKEY", "", "notebook-key"}) {
    const auto answer = read_secret_setting(store, field);
    ASSERT_FALSE(answer.ok()) << field;
    EXPECT_EQ(answer.error(), "\"" + std::string(field) +
                                  "\" is not a secret setting; the keychain keeps only apiKey, openaiApiKey, "
                                  "tavilyApiKey and deviceToken");
    EXPECT_FALSE(write_secret_setting(store, field, "x").ok()) << field;
    EXPECT_FALSE(delete_secret_setting(store, field).ok()) << field;
  }
}

TEST(SecretSettings, WriteReadReplaceAndRemove) {
  MemorySecretStore store;
  // Reading a field never written gives null, not a failure.
  EXPECT_EQ(*read_secret_setting(store, "apiKey"), nullptr);
  ASSERT_TRUE(write_secret_setting(store, "apiKey", "sk-one").ok());
  ASSERT_TRUE(write_secret_setting(store, "apiKey", "sk-two").ok());
  EXPECT_EQ(*read_secret_setting(store, "apiKey"), "sk-two");
  // The items live under the settings' own service, one per field.
  EXPECT_EQ(store.get(kSettingsService, "apiKey")->value(), "sk-two");
  // Storing apiKey adds no item for another field.
  EXPECT_FALSE(store.get(kSettingsService, "openaiApiKey")->has_value());

  // Writing empty text leaves no item behind rather than an empty one.
  ASSERT_TRUE(write_secret_setting(store, "apiKey", "").ok());
  EXPECT_FALSE(store.get(kSettingsService, "apiKey")->has_value());
  ASSERT_TRUE(write_secret_setting(store, "deviceToken", "token").ok());
  ASSERT_TRUE(delete_secret_setting(store, "deviceToken").ok());
  // Deleting an item that is already gone succeeds again.
  ASSERT_TRUE(delete_secret_setting(store, "deviceToken").ok());
  EXPECT_EQ(*read_secret_setting(store, "deviceToken"), nullptr);
}

TEST(SecretSettings, AKeychainFailureIsASentence) {
  MemorySecretStore store;
  store.fail_with("The collection is locked");
  const auto answer = read_secret_setting(store, "apiKey");
  ASSERT_FALSE(answer.ok());
  // The store's own text follows the fixed prefix.
  EXPECT_EQ(answer.error(), "the keychain could not be reached: The collection is locked");
}

// The commands themselves against a real Secret Service, inside the private
// keyring session of tests/native/with_keyring.sh.
TEST(KeychainCommandsRealKeyring, RoundTripThroughTheSecretService) {
  if (std::getenv("PELMORA_TEST_KEYRING") == nullptr) {
    // Without the variable the commands would reach the user's real keychain, so the test does not
    // run.
    GTEST_SKIP() << "no private test keyring (run through tests/native/with_keyring.sh)";
  }
  for (const auto field : kSecretFields) {
    const std::string name(field);
    // Deleting first makes the run start from no item, whatever the keyring held.
    ASSERT_TRUE(keychain_delete(name).ok());
    EXPECT_EQ(*keychain_get(name), nullptr);
    ASSERT_TRUE(keychain_set(name, "secret of " + name).ok());
  }
  for (const auto field : kSecretFields) {
    EXPECT_EQ(*keychain_get(std::string(field)), "secret of " + std::string(field));
  }
  // An empty value removes tavilyApiKey, while the other fields keep their values.
  ASSERT_TRUE(keychain_set("tavilyApiKey", "").ok());
  EXPECT_EQ(*keychain_get("tavilyApiKey"), nullptr);
  ASSERT_TRUE(keychain_delete("apiKey").ok());
  EXPECT_EQ(*keychain_get("apiKey"), nullptr);
  EXPECT_EQ(*keychain_get("openaiApiKey"), "secret of openaiApiKey");
  // A field outside the four still fails when the keychain is reachable.
  EXPECT_FALSE(keychain_get("mode").ok());
}

}  // namespace
}  // namespace pelmora::keychain
