/*
 * Checks the real system store against a private test keyring: items are keyed by both service and
 * account, a second set replaces the value, and removing a missing item succeeds. The fixture
 * skips rather than fails when the guard variable is unset or no Secret Service answers, so
 * ordinary test runs never write to a user's keyring.
 */
#include "lib/keychain/secret_store.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pelmora::keychain {
namespace {

// The real Secret Service: run inside a private keyring session
// (tests/native/with_keyring.sh), never against a user's own keyring.
class KeychainSecretService : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both conditions are needed: the variable marks a private keyring session, and the probe
    // confirms a service is actually answering.
    if (std::getenv("PELMORA_TEST_KEYRING") == nullptr || !secret_service_reachable()) {
      GTEST_SKIP() << "no private test keyring (run through tests/native/with_keyring.sh)";
    }
  }
  SecretStore& store = system_secret_store();
  const std::string service = "com.pelmora.test";
};

TEST_F(KeychainSecretService, ItemsAreAddressedByServiceAndAccount) {
  // Clears items a previous aborted run may have left, so the missing-item check below does not
  // fail spuriously.
  ASSERT_TRUE(store.remove(service, "first").ok());
  ASSERT_TRUE(store.remove(service, "second").ok());
  ASSERT_TRUE(store.remove("com.pelmora.other", "first").ok());

  auto missing = store.get(service, "first");
  ASSERT_TRUE(missing.ok()) << missing.error();
  EXPECT_FALSE(missing->has_value());

  ASSERT_TRUE(store.set(service, "first", "one").ok());
  ASSERT_TRUE(store.set(service, "second", "two").ok());
  ASSERT_TRUE(store.set("com.pelmora.other", "first", "elsewhere").ok());
  // Same service and account as the first set, so this must replace the value rather than add an
  // item, which the read of "one again" confirms.
  ASSERT_TRUE(store.set(service, "first", "one again").ok());

  EXPECT_EQ(store.get(service, "first")->value(), "one again");
  EXPECT_EQ(store.get(service, "second")->value(), "two");
  EXPECT_EQ(store.get("com.pelmora.other", "first")->value(), "elsewhere");

  ASSERT_TRUE(store.remove(service, "first").ok());
  EXPECT_FALSE(store.get(service, "first")->has_value());
  EXPECT_TRUE(store.remove(service, "first").ok()) << "removing a missing item succeeds";
  EXPECT_EQ(store.get(service, "second")->value(), "two");

  ASSERT_TRUE(store.remove(service, "second").ok());
  ASSERT_TRUE(store.remove("com.pelmora.other", "first").ok());
}

}  // namespace
}  // namespace pelmora::keychain
