#pragma once
// The application information service; the web UI asks only for the
// version, which it sends with feedback.
#include <string>

#include "lib/services/service.h"

namespace pelmora::services {

class AppService final : public Service {
 public:
  explicit AppService(std::string version) : version_(std::move(version)) {}
  bool handle(ServiceCall call, Respond respond) override {
    if (call.command != "version") return false;
    respond(Json(version_));
    return true;
  }

 private:
  std::string version_;
};

}  // namespace pelmora::services
