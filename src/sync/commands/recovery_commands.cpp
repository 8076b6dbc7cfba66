/*
 * Implements the commands that turn sync on, restore it from a recovery code, and issue or
 * acknowledge that code, all through a CommandContext. Enable and restore both refuse a blank home
 * and a device that already holds a notebook key. Both then read the account's escrow: enable
 * needs there to be none and creates one, while restore needs one and opens it with the user's
 * code. Keys go into the keychain through store_device_keys, the notebook key is cached in the
 * runtime, and the sync state flags are saved last through update_state. Enable and regenerate
 * return the new code as a JSON string; the others return JSON null.
 */
#include "sync/commands/command_impl.h"
#include "sync/commands/run_config.h"
#include "sync/commands/state_flags.h"
#include "sync/crypto/random.h"
#include "sync/keys/device_keypair.h"
#include "sync/keys/keychain_keys.h"
#include "sync/keys/recovery_escrow.h"
#include "sync/mod/notebook_key_cache.h"

namespace pelmora::sync::commands {
namespace {

// Used when the service already holds an escrow, meaning another device has turned sync on for
// this account.
constexpr const char* kAccountAlreadySyncs =
    "This account already syncs a notebook from another device. Open Settings there, choose \"Add a device\", and "
    "enter the code here.";
// Used by restore when the service answers that no escrow exists.
constexpr const char* kNothingToRestore = "This account has never enabled sync, so there is nothing to restore.";

// Fails with kAlreadyEnabledMessage when this device holds a notebook key.
Status require_no_key(const CommandContext& context) {
  // A keychain read failure is passed on instead of being taken to mean that no key exists.
  auto key = read_notebook_key(context.runtime, context.keychain);
  if (!key) return key.failure();
  if (*key) return fail(kAlreadyEnabledMessage);
  return ok_status();
}

// Both keys of this device, the notebook key first; a failure halfway takes
// the first back out, so the device is either on or off.
Status store_device_keys(const CommandContext& context, const crypto::SecretKey& notebook_key,
                         const crypto::SecretKey& device_secret) {
  if (auto stored = keys::store_key(context.keychain, keys::kNotebookKeyAccount, notebook_key); !stored) {
    return stored;
  }
  if (auto stored = keys::store_key(context.keychain, keys::kDeviceSecretKeyAccount, device_secret); !stored) {
    (void)keys::delete_key(context.keychain, keys::kNotebookKeyAccount);
    return stored;
  }
  return ok_status();
}

// Both deletes are tried whatever their results; enable calls this when the escrow upload fails.
void remove_device_keys(const CommandContext& context) {
  (void)keys::delete_key(context.keychain, keys::kNotebookKeyAccount);
  (void)keys::delete_key(context.keychain, keys::kDeviceSecretKeyAccount);
}

}  // namespace

// The order is: checks, escrow lookup, key generation, device key upload, keychain, escrow upload,
// cache, state. A failed device key upload returns before anything local has changed.
Result<Json> run_sync_enable(const CommandContext& context, const SyncArgs& args) {
  if (blank_home(args)) return fail(kBlankHomeMessage);
  if (auto none = require_no_key(context); !none) return none.failure();
  const api::SyncApi api = context.api(args);
  auto existing = api.get_recovery();
  if (!existing) return existing.failure();
  if (existing->has_value()) return fail(kAccountAlreadySyncs);

  const crypto::SecretKey notebook_key = crypto::random_key();
  const keys::DeviceKeyPair device = keys::generate_device_keypair();
  // The escrow seals the new notebook key under this code; the code itself is returned to the
  // caller and not stored here.
  const std::string code = keys::generate_recovery_code();
  const crypto::Bytes escrow = keys::seal_recovery_escrow(notebook_key, code);

  if (auto stored = api.put_device_key(device.public_key); !stored) return stored.failure();
  // The keys go into the keychain before the escrow goes to the service: an
  // escrow whose notebook key no device holds would lock the account out of
  // ever turning sync on again. When the escrow cannot be stored, the keys
  // come out again, so the user can simply try once more.
  if (auto stored = store_device_keys(context, notebook_key, device.secret); !stored) return stored.failure();
  if (auto stored = api.put_recovery(escrow); !stored) {
    remove_device_keys(context);
    return stored.failure();
  }
  // The key is cached only after both the keychain and the escrow hold it.
  cache_notebook_key(context.runtime, notebook_key);
  if (auto saved = update_state(context.app, context.runtime, [](state::SyncState& s) { s.first_sync_done = true; });
      !saved) {
    return saved.failure();
  }
  // recovery_acked is left as it was; run_sync_ack_recovery sets it once the user confirms the
  // code.
  return Json(code);
}

Result<Json> run_sync_ack_recovery(const CommandContext& context) {
  if (auto saved = update_state(context.app, context.runtime, [](state::SyncState& s) { s.recovery_acked = true; });
      !saved) {
    return saved.failure();
  }
  return Json(nullptr);
}

// Seals the notebook key this device already holds under a fresh code and replaces the escrow on
// the service. recovery_acked is then cleared, so the new code has to be acknowledged again.
Result<Json> run_sync_regenerate_recovery(const CommandContext& context, const SyncArgs& args) {
  auto key = read_notebook_key(context.runtime, context.keychain);
  if (!key) return key.failure();
  if (!*key) return fail(kNotEnabledMessage);
  const std::string code = keys::generate_recovery_code();
  const crypto::Bytes escrow = keys::seal_recovery_escrow(**key, code);
  if (auto stored = context.api(args).put_recovery(escrow); !stored) return stored.failure();
  if (auto saved = update_state(context.app, context.runtime, [](state::SyncState& s) { s.recovery_acked = false; });
      !saved) {
    return saved.failure();
  }
  return Json(code);
}

// A wrong code fails inside open_recovery_escrow, before any key is generated or stored.
Result<Json> run_sync_restore_with_code(const CommandContext& context, const SyncArgs& args, const std::string& code) {
  if (blank_home(args)) return fail(kBlankHomeMessage);
  if (auto none = require_no_key(context); !none) return none.failure();
  const api::SyncApi api = context.api(args);
  auto escrow = api.get_recovery();
  if (!escrow) return escrow.failure();
  if (!escrow->has_value()) return fail(kNothingToRestore);
  auto notebook_key = keys::open_recovery_escrow(code, **escrow);
  if (!notebook_key) return notebook_key.failure();

  const keys::DeviceKeyPair device = keys::generate_device_keypair();
  // Here the keys are stored and cached before the public key is uploaded, the reverse of enable's
  // order.
  if (auto stored = store_device_keys(context, *notebook_key, device.secret); !stored) return stored.failure();
  cache_notebook_key(context.runtime, *notebook_key);
  if (auto stored = api.put_device_key(device.public_key); !stored) return stored.failure();
  // Marks the first sync as not done; recovery_acked is set because the user already holds the
  // code they just entered.
  if (auto saved = update_state(context.app, context.runtime,
                                [](state::SyncState& s) {
                                  s.first_sync_done = false;
                                  s.recovery_acked = true;
                                });
      !saved) {
    return saved.failure();
  }
  return Json(nullptr);
}

}  // namespace pelmora::sync::commands
