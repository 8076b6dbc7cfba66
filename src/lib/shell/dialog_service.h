#pragma once
// The dialog service: GTK file choosers for open and save, and a message box
// for the page's alert. What the user picks or names joins the file
// system's reach for the rest of the run. Runs on the main thread.
//   open    {directory?, multiple?, recursive?, title?, defaultPath?,
//            filters?: [{name, extensions}]} → path, [paths] or null
//   save    {title?, defaultPath?, filters?} → path or null
//   message {message, title?, kind?: "info"|"warning"|"error"} → null once closed
#include <gtk/gtk.h>

#include "lib/services/fs_reach.h"
#include "lib/services/service.h"

namespace pelmora::shell {

class DialogService final : public services::Service {
 public:
  explicit DialogService(services::RunAllowances& allowances) : allowances_(allowances) {}
  bool handle(services::ServiceCall call, services::Respond respond) override;

 private:
  Result<Json> open_chooser(const services::ServiceCall& call, services::Respond& respond, bool save);
  Result<Json> show_message(const services::ServiceCall& call, services::Respond& respond);

  services::RunAllowances& allowances_;
};

}  // namespace pelmora::shell
