#pragma once
// The shell's services behind the permission gate. A service answers the
// commands it implements and tells the gate about every other name, so the
// gate can answer "Command {} not found" for a granted command that nothing
// implements.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "config/permission_table.h"
#include "core/json.h"
#include "core/result.h"

namespace pelmora::services {

using Respond = std::function<void(Result<Json>)>;

// The allow and deny entries of every scope that applies to one call: the
// service's own scope and those the applying grants select.
struct JoinedScope {
  std::vector<Json> allow;
  std::vector<Json> deny;

  // The string values under `key` ("path" or "url") of the entries.
  std::vector<std::string> allowed(std::string_view key) const;
  std::vector<std::string> denied(std::string_view key) const;
};

struct ServiceCall {
  std::string command;
  Json args;
  JoinedScope scope;
};

class Service {
 public:
  virtual ~Service() = default;
  // False when the service does not implement the command; `respond` is then
  // never called. Otherwise `respond` is called exactly once, on any thread.
  virtual bool handle(ServiceCall call, Respond respond) = 0;
};

// The services by the name they carry in identifiers ("fs", "dialog").
class ServiceRegistry {
 public:
  void add(std::string name, Service& service) { services_[std::move(name)] = &service; }
  Service* find(std::string_view name) const {
    auto found = services_.find(std::string(name));
    return found == services_.end() ? nullptr : found->second;
  }

 private:
  std::map<std::string, Service*> services_;
};

}  // namespace pelmora::services
