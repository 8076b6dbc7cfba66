/*
 * Gives tests an application handle whose data, log and home folders all sit inside one temporary
 * folder deleted with the object, and keeps each emitted event, in order, for later checks.
 */
#pragma once
// An application handle over temporary folders that records emitted events.
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/app_handle.h"
#include "testing/temp_dir.h"

namespace pelmora::testing {

class TestApp final : public AppHandle {
 public:
  Result<std::filesystem::path> data_dir() const override { return root_.path() / "data"; }
  Result<std::filesystem::path> log_dir() const override { return root_.path() / "logs"; }
  Result<std::filesystem::path> home_dir() const override { return root_.path() / "home"; }
  void emit(std::string_view event, const Json& payload) override {
    std::lock_guard lock(mutex_);
    events_.emplace_back(std::string(event), payload);
  }
  // Returns a copy taken under the lock, so a test can inspect it while other threads keep
  // emitting.
  std::vector<std::pair<std::string, Json>> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  const std::filesystem::path& root() const { return root_.path(); }

 private:
  TempDir root_;
  std::mutex mutex_;
  std::vector<std::pair<std::string, Json>> events_;
};

}  // namespace pelmora::testing
