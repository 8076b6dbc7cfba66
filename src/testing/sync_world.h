#pragma once
// Simulated devices of one account that sync against the sync fake: each has
// its own notebook folder and state file and shares the account's notebook
// key. The engine runs in-process, so tests can arrange any local state.
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"
#include "sync/api/sync_api.h"
#include "sync/crypto/secure_memory.h"
#include "sync/engine/sync_context.h"
#include "sync/engine/sync_report.h"
#include "sync/state/sync_state.h"
#include "testing/fake_service.h"
#include "testing/temp_dir.h"

namespace pelmora::testing {

class SyncWorld;

class SyncDevice {
 public:
  SyncDevice(SyncWorld& world, std::string name, std::string token, bool first_sync_done);

  const std::string& name() const { return name_; }
  void rename(std::string name) { name_ = std::move(name); }
  std::filesystem::path root() const { return dir_.path() / "notebook"; }
  std::filesystem::path state_path() const { return dir_.path() / "data" / "sync-state.json"; }

  // Writes a note; with `mtime_ms` its modification time is set to that.
  void write(const std::string& path, const std::string& content, std::optional<std::uint64_t> mtime_ms = {}) const;
  std::optional<std::string> read(const std::string& path) const;
  // Every regular file below the notebook root by relative path.
  std::map<std::string, std::string> files() const;

  sync::engine::Ctx context() const;
  Result<sync::engine::SyncReport> sync_now() const;
  sync::state::SyncState state() const;
  sync::api::SyncApi api() const;

  std::vector<std::string> starter_hashes;

 private:
  SyncWorld& world_;
  std::string name_;
  std::string token_;
  TempDir dir_;
};

class SyncWorld {
 public:
  SyncWorld();

  FakeService& fake() { return *fake_; }
  const sync::crypto::SecretKey& notebook_key() const { return notebook_key_; }
  // The fixed local time that names conflict copies.
  std::time_t clock() const { return clock_; }
  std::string blob_id(const std::string& path) const;

  // "A" has turned sync on (it pushes first); "B" restored and has not
  // pulled yet.
  SyncDevice& a() { return *a_; }
  SyncDevice& b() { return *b_; }

  // Remembers how many requests the fake has recorded, so a test can look
  // at the requests of one step only.
  void mark_requests();
  Json requests_since_mark();

 private:
  std::unique_ptr<FakeService> fake_;
  sync::crypto::SecretKey notebook_key_;
  std::time_t clock_;
  std::unique_ptr<SyncDevice> a_;
  std::unique_ptr<SyncDevice> b_;
  std::size_t mark_ = 0;
};

// Short time-outs, so a test of a dead service ends soon.
http::Timeouts quick_timeouts();

}  // namespace pelmora::testing
