#pragma once
// The sync subsystem's one managed state object. Creating it touches neither
// files, keychain nor network.
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>

#include "sync/enroll/add_device_session.h"

namespace pelmora::sync {

struct SyncRuntime {
  // Serialises sync runs; it guards no data.
  std::mutex sync_run_lock;

  // At most one add-a-device session hosted by this device.
  std::mutex add_device_lock;
  std::optional<AddDeviceSession> add_device_session;

  // The 32-byte notebook key after its first read from the keychain.
  std::mutex key_cache_lock;
  std::optional<std::array<std::uint8_t, 32>> notebook_key;

  SyncRuntime() = default;
  ~SyncRuntime();
  SyncRuntime(const SyncRuntime&) = delete;
  SyncRuntime& operator=(const SyncRuntime&) = delete;
};

}  // namespace pelmora::sync
