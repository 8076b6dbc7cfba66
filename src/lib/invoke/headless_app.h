#pragma once
// The application handle of the headless runner: the same folders as the
// application, and events written to standard error, one JSON line each.
#include <mutex>

#include "core/app_handle.h"

namespace pelmora::invoke {

class HeadlessApp final : public AppHandle {
 public:
  Result<std::filesystem::path> data_dir() const override;
  Result<std::filesystem::path> log_dir() const override;
  Result<std::filesystem::path> home_dir() const override;
  void emit(std::string_view event, const Json& payload) override;

 private:
  std::mutex emit_lock_;
};

}  // namespace pelmora::invoke
