#pragma once
// The event service: the page subscribes to the host's events by name, and
// the host delivers an event only while the page listens to it. A new page
// load starts with no listeners.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "lib/services/service.h"

namespace pelmora::services {

// Event names are letters, digits and "-", "/", ":", "_" ("tray://run-daily-setup").
bool is_valid_event_name(std::string_view name);

class EventListeners {
 public:
  std::uint64_t add(const std::string& event);
  void remove(std::uint64_t id);
  bool has(std::string_view event) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, std::string> listeners_;
};

class EventService final : public Service {
 public:
  explicit EventService(EventListeners& listeners) : listeners_(listeners) {}
  bool handle(ServiceCall call, Respond respond) override;

 private:
  EventListeners& listeners_;
};

}  // namespace pelmora::services
