// The commands that turn sync on, report it, recover and turn it off, run
// against the sync fake with a keychain in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "lib/keychain/memory_secret_store.h"
#include "sync/commands/command_impl.h"
#include "sync/keys/codes.h"
#include "sync/keys/keychain_keys.h"
#include "sync/state/state_file.h"
#include "testing/fake_service.h"
#include "testing/sync_world.h"
#include "testing/test_app.h"

namespace pelmora::sync::commands {
namespace {

using keychain::MemorySecretStore;
using testing::FakeService;

// The refusal expected when a second device calls enable on an account that already syncs from
// another device.
constexpr const char* kAlreadySyncs =
    "This account already syncs a notebook from another device. Open Settings there, choose \"Add a device\", and "
    "enter the code here.";

// A keychain that reads and deletes but refuses to store while told to.
class RefusingStore final : public keychain::SecretStore {
 public:
  Result<std::optional<std::string>> get(std::string_view service, std::string_view account) override {
    return inner.get(service, account);
  }
  // Reads and removals pass straight to inner; set fails only for the account named in
  // refuse_account, so a test can break one keychain write at a time.
  Status set(std::string_view service, std::string_view account, std::string_view value) override {
    if (refuse_account == account) return fail("the keyring is locked");
    return inner.set(service, account, value);
  }
  Status remove(std::string_view service, std::string_view account) override { return inner.remove(service, account); }

  // Tests reach inner directly to clear items between rounds without passing through the refusal.
  MemorySecretStore inner;
  std::string refuse_account;
};

// One simulated device: its folders, its runtime and its keychain.
struct Device {
  // app is declared before args, so it is built first and app.root() is usable in args'
  // initializer; the notebook folder is created so the home exists on disk.
  Device(const FakeService& fake, const std::string& token, keychain::SecretStore& store)
      : keychain(store), args{fake.base(), token, (app.root() / "notebook").string(), "Studio", {}} {
    std::filesystem::create_directories(app.root() / "notebook");
  }
  // Built fresh on each call and bound to this device's app, runtime and keychain.
  CommandContext context() { return CommandContext{app, runtime, keychain, testing::quick_timeouts()}; }
  std::filesystem::path state_path() { return *app.data_dir() / "sync-state.json"; }
  // A failed status is recorded as a test failure and yields an empty Json, so the comparison that
  // follows still runs.
  Json status() {
    auto status = run_sync_status(context());
    EXPECT_TRUE(status.ok()) << status.error();
    return status.ok() ? *status : Json();
  }
  // A failed read counts as no item, so a keychain error and a missing item look the same here.
  std::optional<std::string> keychain_item(std::string_view account) {
    auto item = keychain.get(keys::kSyncService, account);
    return item.ok() ? *item : std::nullopt;
  }

  testing::TestApp app;
  SyncRuntime runtime;
  keychain::SecretStore& keychain;
  SyncArgs args;
};

class SyncCommandsTest : public ::testing::Test {
 protected:
  // One fake service serves the whole suite; SetUp resets it and maps tok-a and tok-b to the same
  // account, so devices a and b share one account.
  static void SetUpTestSuite() { fake_ = std::make_unique<FakeService>("sync"); }
  static void TearDownTestSuite() { fake_.reset(); }
  void SetUp() override {
    fake_->reset();
    fake_->configure({{"tokens", {{"tok-a", "account"}, {"tok-b", "account"}}}});
  }

  // Returns the recovery code that enable answers, or an empty string after recording the failure.
  std::string enable(Device& device) {
    auto code = run_sync_enable(device.context(), device.args);
    EXPECT_TRUE(code.ok()) << code.error();
    return code.ok() ? code->get<std::string>() : "";
  }
  // The size of the fake's request log, used to prove that a command sent nothing.
  std::size_t request_count() const { return fake_->requests().size(); }

  static std::unique_ptr<FakeService> fake_;
  MemorySecretStore store_a_;
  MemorySecretStore store_b_;
};

std::unique_ptr<FakeService> SyncCommandsTest::fake_;

// The exact object that run_sync_status answers; the two counters default to zero.
Json status_of(bool enabled, bool first_sync_done, bool recovery_acked, std::uint64_t last_sync_ms = 0,
               std::uint64_t tracked = 0) {
  return Json{{"enabled", enabled},
              {"firstSyncDone", first_sync_done},
              {"recoveryAcked", recovery_acked},
              {"lastSyncMs", last_sync_ms},
              {"trackedFiles", tracked}};
}

// True only for a present 64-character lowercase hex string, the form expected for both stored
// keys.
bool lowercase_hex_key(const std::optional<std::string>& value) {
  return value && value->size() == 64 && value->find_first_not_of("0123456789abcdef") == std::string::npos;
}

// With no key and no state file, status is all false and zero, and reading it creates no file.
TEST_F(SyncCommandsTest, StatusOfADeviceThatNeverSynced) {
  Device a(*fake_, "tok-a", store_a_);
  EXPECT_EQ(a.status(), status_of(false, false, false));
  EXPECT_FALSE(std::filesystem::exists(a.state_path()));
}

TEST_F(SyncCommandsTest, EnableStoresKeysEscrowAndFlags) {
  Device a(*fake_, "tok-a", store_a_);
  const std::string code = enable(a);
  // The code is 32 characters long and comes back unchanged after normalizing and regrouping by
  // four.
  EXPECT_EQ(code.size(), 32u);
  EXPECT_EQ(keys::group_by_four(keys::normalize_code(code)), code);
  EXPECT_EQ(a.status(), status_of(true, true, false));
  EXPECT_TRUE(lowercase_hex_key(a.keychain_item(keys::kNotebookKeyAccount)));
  EXPECT_TRUE(lowercase_hex_key(a.keychain_item(keys::kDeviceSecretKeyAccount)));
  auto escrow = api::SyncApi(fake_->base(), "tok-a", testing::quick_timeouts()).get_recovery();
  ASSERT_TRUE(escrow.ok() && escrow->has_value());
  EXPECT_EQ((*escrow)->size(), 72u);

  // A second enable is refused before anything is sent.
  const std::size_t before = request_count();
  auto again = run_sync_enable(a.context(), a.args);
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error(), "sync is already enabled on this device");
  EXPECT_EQ(request_count(), before);

  // Another device of the account must join or restore instead.
  Device b(*fake_, "tok-b", store_b_);
  auto second = run_sync_enable(b.context(), b.args);
  ASSERT_FALSE(second.ok());
  EXPECT_EQ(second.error(), kAlreadySyncs);
  EXPECT_FALSE(b.keychain_item(keys::kNotebookKeyAccount).has_value());
}

TEST_F(SyncCommandsTest, BlankHomeIsRefusedBeforeAnyRequest) {
  Device a(*fake_, "tok-a", store_a_);
  // a is enabled so that run_sync_now gets past its key check and reaches the home check; b has no
  // key, so enable and restore show that the home check comes before any request.
  enable(a);
  a.args.orvel_home = "   ";
  Device b(*fake_, "tok-b", store_b_);
  b.args.orvel_home = " \t";
  const std::size_t before = request_count();
  const Result<Json> results[] = {run_sync_now(a.context(), a.args), run_sync_enable(b.context(), b.args),
                                  run_sync_restore_with_code(b.context(), b.args, "any code")};
  for (const auto& result : results) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Set up your notebook folder before turning on sync.");
  }
  EXPECT_EQ(request_count(), before);
}

TEST_F(SyncCommandsTest, CommandsThatNeedTheKeyRefuseWithoutIt) {
  Device a(*fake_, "tok-a", store_a_);
  // Without a key, sync and regenerate fail locally; restore instead asks the service and reports
  // that the account has no escrow.
  for (const auto& result : {run_sync_now(a.context(), a.args), run_sync_regenerate_recovery(a.context(), a.args)}) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "sync is not enabled on this device");
  }
  auto restore = run_sync_restore_with_code(a.context(), a.args, "2222-2222");
  ASSERT_FALSE(restore.ok());
  EXPECT_EQ(restore.error(), "This account has never enabled sync, so there is nothing to restore.");
}

TEST_F(SyncCommandsTest, RestoreTakesOnlyTheCurrentCodeInAnyForm) {
  Device a(*fake_, "tok-a", store_a_);
  const std::string old_code = enable(a);
  // Acknowledging and then regenerating shows that a new code resets recoveryAcked to false.
  ASSERT_TRUE(run_sync_ack_recovery(a.context()).ok());
  auto fresh = run_sync_regenerate_recovery(a.context(), a.args);
  ASSERT_TRUE(fresh.ok()) << fresh.error();
  const std::string new_code = fresh->get<std::string>();
  EXPECT_EQ(a.status(), status_of(true, true, false));

  Device b(*fake_, "tok-b", store_b_);
  // The code from before regeneration no longer opens the escrow, and b is left without a key.
  auto wrong = run_sync_restore_with_code(b.context(), b.args, old_code);
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(wrong.error(), "wrong recovery code");
  EXPECT_FALSE(b.keychain_item(keys::kNotebookKeyAccount).has_value());

  std::string typed;
  // Strips the dashes and lowercases the code, as a user might type it; the cast to unsigned char
  // keeps tolower defined for every byte.
  for (char c : new_code) {
    if (c != '-') typed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  auto restored = run_sync_restore_with_code(b.context(), b.args, typed);
  ASSERT_TRUE(restored.ok()) << restored.error();
  // A restored device has its key and counts the recovery as acknowledged, but has not synced yet.
  EXPECT_EQ(b.status(), status_of(true, false, true));
  EXPECT_EQ(b.keychain_item(keys::kNotebookKeyAccount), a.keychain_item(keys::kNotebookKeyAccount));
  EXPECT_TRUE(lowercase_hex_key(b.keychain_item(keys::kDeviceSecretKeyAccount)));
  // b shares a's notebook key but gets a device secret of its own.
  EXPECT_NE(b.keychain_item(keys::kDeviceSecretKeyAccount), a.keychain_item(keys::kDeviceSecretKeyAccount));
  auto again = run_sync_restore_with_code(b.context(), b.args, typed);
  EXPECT_EQ(again.error(), "sync is already enabled on this device");
}

TEST_F(SyncCommandsTest, DisableForgetsKeysAndStateButNotTheNotebook) {
  Device a(*fake_, "tok-a", store_a_);
  enable(a);
  testing::write_file(a.app.root() / "notebook/a.md", "kept");
  ASSERT_TRUE(run_sync_now(a.context(), a.args).ok());
  // Disabling twice shows that a second disable, with nothing left to delete, still succeeds with
  // null.
  for (int i = 0; i < 2; ++i) {
    auto disabled = run_sync_disable(a.context());
    ASSERT_TRUE(disabled.ok()) << disabled.error();
    EXPECT_EQ(*disabled, Json(nullptr));
  }
  EXPECT_EQ(a.status(), status_of(false, false, false));
  EXPECT_FALSE(std::filesystem::exists(a.state_path()));
  EXPECT_FALSE(a.keychain_item(keys::kNotebookKeyAccount).has_value());
  EXPECT_FALSE(a.keychain_item(keys::kDeviceSecretKeyAccount).has_value());
  EXPECT_EQ(testing::read_file(a.app.root() / "notebook/a.md"), "kept");
}

TEST_F(SyncCommandsTest, AcknowledgeWithoutSyncWritesOnlyItsFlag) {
  Device a(*fake_, "tok-a", store_a_);
  // Works without sync enabled and writes a state file that holds only recovery_acked, with every
  // other field at its default.
  ASSERT_TRUE(run_sync_ack_recovery(a.context()).ok());
  state::SyncState expected;
  expected.recovery_acked = true;
  EXPECT_EQ(state::load_state(a.state_path()), expected);
  EXPECT_EQ(a.status(), status_of(false, false, true));
}

TEST_F(SyncCommandsTest, KeychainIsReadUntilAKeyIsFound) {
  Device a(*fake_, "tok-a", store_a_);
  // While no key is stored, each status reads the keychain once; after enable, neither status nor
  // a sync reads it again, so the key comes from the runtime cache.
  const int start = store_a_.reads();
  a.status();
  a.status();
  EXPECT_EQ(store_a_.reads(), start + 2);
  enable(a);
  const int enabled = store_a_.reads();
  a.status();
  ASSERT_TRUE(run_sync_now(a.context(), a.args).ok());
  EXPECT_EQ(store_a_.reads(), enabled);
}

// The notebook key reaches the keychain before the escrow reaches the
// service, and leaves it again when the escrow cannot be stored: either way
// the account is not left with an escrow that no device can open.
TEST_F(SyncCommandsTest, EnableNeverLeavesAnEscrowWithoutAKey) {
  Device a(*fake_, "tok-a", store_a_);
  // The escrow upload fails with 503 and an HTML body; enable must report that status and leave no
  // keys behind, and the next enable then succeeds.
  fake_->inject({{"method", "PUT"}, {"path", "/sync/recovery"}, {"status", 503}, {"body", "<html>down</html>"}});
  auto refused = run_sync_enable(a.context(), a.args);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "request failed (503 Service Unavailable)");
  EXPECT_FALSE(a.keychain_item(keys::kNotebookKeyAccount).has_value());
  EXPECT_FALSE(a.keychain_item(keys::kDeviceSecretKeyAccount).has_value());
  EXPECT_EQ(a.status(), status_of(false, false, false));
  enable(a);

  // One store serves b across both rounds, refusing the notebook key first and the device secret
  // second; each round clears both items at its end so the next round starts empty.
  RefusingStore locked;
  for (const auto account : {keys::kNotebookKeyAccount, keys::kDeviceSecretKeyAccount}) {
    fake_->reset();
    // tok-b gets an account of its own, apart from a's, so b's enable does not meet an account
    // that already syncs.
    fake_->configure({{"tokens", {{"tok-b", "other account"}}}});
    locked.refuse_account = std::string(account);
    Device b(*fake_, "tok-b", locked);
    auto failed = run_sync_enable(b.context(), b.args);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "the keyring is locked");
    // In both rounds the notebook key is absent, even when only the device secret was refused, and
    // the account still has no escrow.
    EXPECT_FALSE(b.keychain_item(keys::kNotebookKeyAccount).has_value());
    auto escrow = api::SyncApi(fake_->base(), "tok-b", testing::quick_timeouts()).get_recovery();
    ASSERT_TRUE(escrow.ok());
    EXPECT_FALSE(escrow->has_value()) << "the account must stay open for another try";
    locked.refuse_account.clear();
    enable(b);
    for (const auto item : {keys::kNotebookKeyAccount, keys::kDeviceSecretKeyAccount}) {
      ASSERT_TRUE(locked.inner.remove(keys::kSyncService, item).ok());
    }
  }
}

// A run keeps the state in memory and saves it whole; a flag written while it
// runs must not be undone by its next save. The test holds the run lock as a
// run would, saves the run's copy, and only then lets the run end.
TEST_F(SyncCommandsTest, FlagCommandsWaitForARunningSync) {
  Device a(*fake_, "tok-a", store_a_);
  enable(a);
  // run_copy_acked is set opposite to what the command leaves behind, so a save that landed after
  // the command would show in took_effect.
  struct Case {
    std::string name;
    std::function<Result<Json>()> command;
    std::function<bool()> took_effect;
    // The flag in the run's copy, the one the command must not lose to.
    bool run_copy_acked;
  };
  const Case cases[] = {
      {"acknowledge", [&] { return run_sync_ack_recovery(a.context()); },
       [&] { return state::load_state(a.state_path()).recovery_acked; }, false},
      {"regenerate", [&] { return run_sync_regenerate_recovery(a.context(), a.args); },
       [&] { return !state::load_state(a.state_path()).recovery_acked; }, true},
      {"disable", [&] { return run_sync_disable(a.context()); },
       [&] { return !std::filesystem::exists(a.state_path()); }, true},
  };
  for (const auto& c : cases) {
    state::SyncState run_copy = state::load_state(a.state_path());
    run_copy.recovery_acked = c.run_copy_acked;
    // Taking the run lock here makes the command find a run under way.
    std::unique_lock run(a.runtime.sync_run_lock);
    auto pending = std::async(std::launch::async, c.command);
    (void)pending.wait_for(std::chrono::milliseconds(300));
    // This save is the run's final write; had the command not waited for the lock, this save would
    // overwrite the command's change and took_effect would fail.
    ASSERT_TRUE(state::save_state(a.state_path(), run_copy).ok());
    run.unlock();
    auto result = pending.get();
    ASSERT_TRUE(result.ok()) << c.name << ": " << result.error();
    EXPECT_TRUE(c.took_effect()) << c.name;
  }
}

}  // namespace
}  // namespace pelmora::sync::commands
