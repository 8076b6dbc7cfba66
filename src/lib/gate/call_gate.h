#pragma once
// The one gate every call from the web UI passes. The application's own
// commands from its own pages go straight to the dispatcher; a service
// command runs only when the permission table grants it to the calling
// window on an application page, and reaches its service with the scopes
// of the grants that applied.
#include <string>

#include "config/permission_table.h"
#include "core/json.h"
#include "lib/dispatcher/dispatch_command.h"
#include "lib/services/service.h"

namespace pelmora::gate {

// The application's own pages are served under this address.
inline constexpr std::string_view kAppPageOrigin = "pelmora://app/";
bool is_app_page_url(std::string_view url);

struct PageCall {
  std::string identifier;  // exactly as the page sent it
  Json args;
  std::string window_label;
  std::string webview_label;
  std::string page_url;
};

std::string not_allowed_message(std::string_view identifier);

class CallGate {
 public:
  CallGate(const config::PermissionTable& table, const dispatcher::Dispatcher& dispatcher,
           const services::ServiceRegistry& services)
      : table_(table), dispatcher_(dispatcher), services_(services) {}

  // Answers every call exactly once through `respond`.
  void check_call(PageCall call, const services::Respond& respond) const;

 private:
  void run_own_command(const std::string& name, Json args, const services::Respond& respond) const;

  const config::PermissionTable& table_;
  const dispatcher::Dispatcher& dispatcher_;
  const services::ServiceRegistry& services_;
};

}  // namespace pelmora::gate
