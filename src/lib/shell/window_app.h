#pragma once
// The application handle of the window process: the user's folders, and
// events delivered to the page through the bridge.
#include "core/app_handle.h"
#include "lib/shell/page_bridge.h"

namespace pelmora::shell {

class WindowApp final : public AppHandle {
 public:
  explicit WindowApp(PageBridge& bridge) : bridge_(bridge) {}
  Result<std::filesystem::path> data_dir() const override;
  Result<std::filesystem::path> log_dir() const override;
  Result<std::filesystem::path> home_dir() const override;
  void emit(std::string_view event, const Json& payload) override { bridge_.emit(event, payload); }

 private:
  PageBridge& bridge_;
};

}  // namespace pelmora::shell
