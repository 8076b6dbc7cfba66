/*
 * Builds the simulated two-device world and the devices' file operations. The world starts one
 * sync fake, makes a random notebook key and fixes a local clock, then creates A and B, each with
 * its own temporary folder and state file. sync_now builds a fresh engine context from the
 * device's folder, token and state path together with the world's key and clock, and runs the
 * engine in process, so nothing carries between runs except files and the fake's contents.
 */
#include "testing/sync_world.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "sync/crypto/random.h"
#include "sync/engine/sync_run.h"
#include "sync/envelope/blob_id.h"
#include "sync/envelope/sync_keys.h"
#include "sync/state/state_file.h"

namespace pelmora::testing {

// A 2000 ms connect limit and a 500 ms stall limit let a test against a dead or stalled service
// fail quickly.
http::Timeouts quick_timeouts() {
  http::Timeouts timeouts;
  timeouts.connect = std::chrono::milliseconds(2000);
  timeouts.stall = std::chrono::milliseconds(500);
  return timeouts;
}

// Writes an initial state file whose only non-default value is first_sync_done: true for A and
// false for B. The save's result is ignored.
SyncDevice::SyncDevice(SyncWorld& world, std::string name, std::string token, bool first_sync_done)
    : world_(world), name_(std::move(name)), token_(std::move(token)) {
  std::filesystem::create_directories(root());
  sync::state::SyncState initial;
  initial.first_sync_done = first_sync_done;
  (void)sync::state::save_state(state_path(), initial);
}

void SyncDevice::write(const std::string& path, const std::string& content,
                       std::optional<std::uint64_t> mtime_ms) const {
  write_file(root() / path, content);
  if (!mtime_ms) return;
  // Splits milliseconds into seconds and nanoseconds: 1741338900123 becomes 1741338900 s and 123 ×
  // 1000000 ns. The access and modification times are both set to this value.
  const struct timespec stamp { static_cast<time_t>(*mtime_ms / 1000), static_cast<long>(*mtime_ms % 1000) * 1000000 };
  const struct timespec times[2] = {stamp, stamp};
  utimensat(AT_FDCWD, (root() / path).c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::optional<std::string> SyncDevice::read(const std::string& path) const {
  // Returns none for a missing path and for anything that is not a regular file, such as a folder.
  if (!std::filesystem::is_regular_file(root() / path)) return std::nullopt;
  return read_file(root() / path);
}

std::map<std::string, std::string> SyncDevice::files() const {
  std::map<std::string, std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root())) {
    // is_regular_file follows links, so the is_symlink check is what excludes links that point to
    // regular files.
    if (entry.is_regular_file() && !entry.is_symlink()) {
      out[std::filesystem::relative(entry.path(), root()).string()] = read_file(entry.path());
    }
  }
  return out;
}

sync::api::SyncApi SyncDevice::api() const {
  // Builds a new client on each call, aimed at the fake's current base with this device's token.
  return sync::api::SyncApi(world_.fake().base(), token_, quick_timeouts());
}

sync::engine::Ctx SyncDevice::context() const {
  sync::engine::SyncConfig config{world_.fake().base(), token_, root(), state_path(), name_, starter_hashes};
  sync::engine::Ctx ctx(std::move(config), api(), world_.notebook_key());
  const std::time_t fixed = world_.clock();
  // Every run sees the world's single fixed time, so conflict copy names can be predicted.
  ctx.set_clock([fixed] { return fixed; });
  return ctx;
}

Result<sync::engine::SyncReport> SyncDevice::sync_now() const {
  const sync::engine::Ctx ctx = context();
  return sync::engine::run_sync(ctx);
}

// Reads through load_state, so a missing or malformed file shows up as the default record.
sync::state::SyncState SyncDevice::state() const { return sync::state::load_state(state_path()); }

SyncWorld::SyncWorld()
    : fake_(std::make_unique<FakeService>("sync")),
      notebook_key_(sync::crypto::random_key()),
      // 7 March 2025, 09:15 local time.
      clock_([] {
        std::tm local{};
        // tm_year counts from 1900 and tm_mon from 0. tm_isdst of -1 lets mktime decide on
        // daylight saving, and the result depends on the local time zone.
        local.tm_year = 125;
        local.tm_mon = 2;
        local.tm_mday = 7;
        local.tm_hour = 9;
        local.tm_min = 15;
        local.tm_isdst = -1;
        return std::mktime(&local);
      }()) {
  // Both tokens map to the same account, and they are registered before either device exists.
  fake_->configure({{"tokens", {{"tok-a", "account"}, {"tok-b", "account"}}}});
  a_ = std::make_unique<SyncDevice>(*this, "Studio", "tok-a", true);
  b_ = std::make_unique<SyncDevice>(*this, "Laptop", "tok-b", false);
}

// The id is derived from the path under the path MAC key of the world's notebook key.
std::string SyncWorld::blob_id(const std::string& path) const {
  return sync::envelope::blob_id(sync::envelope::derive_sync_keys(notebook_key_).path_mac_key, path);
}

}  // namespace pelmora::testing

namespace pelmora::testing {

// Stores the current length of the fake's request record.
void SyncWorld::mark_requests() { mark_ = fake_->requests().size(); }

Json SyncWorld::requests_since_mark() {
  const Json all = fake_->requests();
  Json recent = Json::array();
  // Starts copying at the stored count. If fewer requests are recorded than at the mark, the
  // result is empty.
  for (std::size_t i = mark_; i < all.size(); ++i) recent.push_back(all[i]);
  return recent;
}

}  // namespace pelmora::testing
