#include "lib/shell/process_service.h"

#include <unistd.h>

#include "lib/process/relaunch.h"
#include "lib/services/service_args.h"
#include "lib/shell/app_exit.h"
#include "lib/shell/window_handlers.h"

namespace pelmora::shell {

Result<Json> ProcessService::restart() {
  if (executable_.empty()) return fail("Pelmora could not be started again: its executable was not found");
  // The new process must become the instance itself instead of handing
  // over to this one, which is about to end.
  if (instance_ != nullptr) instance_->release();
  const Status started = process::start_process(executable_, arguments_);
  if (!started) {
    // This process stays, so it takes its place as the instance again.
    char folder[4096] = {};
    const std::string cwd = ::getcwd(folder, sizeof(folder)) != nullptr ? folder : "";
    if (instance_ != nullptr) (void)instance_->claim({}, cwd, handle_second_instance);
    return started.failure();
  }
  request_exit(0);
  return Json(nullptr);
}

bool ProcessService::handle(services::ServiceCall call, services::Respond respond) {
  if (call.command == "exit") {
    const services::ServiceArgs args(call.command, call.args);
    auto code = args.int32("code");
    if (!code) {
      respond(code.failure());
      return true;
    }
    respond(Json(nullptr));
    request_exit(*code);
  } else if (call.command == "restart") {
    respond(restart());
  } else {
    return false;
  }
  return true;
}

}  // namespace pelmora::shell
