#pragma once
// The process service: ending the application with a status, and starting
// it again after an update was installed.
//   exit    {code} → (the application ends)
//   restart {}     → (the application ends and a new one starts)
#include <filesystem>
#include <string>
#include <vector>

#include "lib/instance/single_instance.h"
#include "lib/services/service.h"

namespace pelmora::shell {

class ProcessService final : public services::Service {
 public:
  // `instance` may be absent when this run has no single-instance socket.
  ProcessService(instance::SingleInstance* instance, std::filesystem::path executable,
                 std::vector<std::string> arguments)
      : instance_(instance), executable_(std::move(executable)), arguments_(std::move(arguments)) {}
  bool handle(services::ServiceCall call, services::Respond respond) override;

 private:
  Result<Json> restart();

  instance::SingleInstance* instance_;
  std::filesystem::path executable_;
  std::vector<std::string> arguments_;
};

}  // namespace pelmora::shell
