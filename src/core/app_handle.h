#pragma once
// What a native command may ask of the running application: its folders and
// a way to send an application-wide event to the page. The window shell and
// the headless runner each provide one.
#include <filesystem>
#include <string_view>

#include "core/json.h"
#include "core/result.h"

namespace pelmora {

class AppHandle {
 public:
  virtual ~AppHandle() = default;
  virtual Result<std::filesystem::path> data_dir() const = 0;
  virtual Result<std::filesystem::path> log_dir() const = 0;
  virtual Result<std::filesystem::path> home_dir() const = 0;
  virtual void emit(std::string_view event, const Json& payload) = 0;
};

}  // namespace pelmora
