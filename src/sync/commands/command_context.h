#pragma once
// What the sync commands work with: the application, the sync runtime, the
// keychain and the time-outs of service requests. The native commands use
// the system keychain; tests hand in one of their own.
#include "core/app_handle.h"
#include "lib/http/http_client.h"
#include "lib/keychain/secret_store.h"
#include "sync/api/sync_api.h"
#include "sync/mod/sync_args.h"
#include "sync/mod/sync_runtime.h"

namespace pelmora::sync::commands {

struct CommandContext {
  AppHandle& app;
  SyncRuntime& runtime;
  keychain::SecretStore& keychain;
  http::Timeouts timeouts = api::request_timeouts();

  api::SyncApi api(const SyncArgs& args) const { return api::SyncApi(args.api_base, args.device_token, timeouts); }
};

}  // namespace pelmora::sync::commands
