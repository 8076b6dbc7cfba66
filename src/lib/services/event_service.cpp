/*
 * Keeps the page's event subscriptions: listen validates the name and answers a fresh numeric id,
 * unlisten drops an id, and has() reports whether any id still listens to a name. Every
 * EventListeners method takes the same mutex, so calls from different threads do not race on the
 * map.
 */
#include "lib/services/event_service.h"

#include "lib/services/service_args.h"

namespace pelmora::services {
namespace {

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/' ||
         c == ':' || c == '_';
}

Result<std::string> event_name(const ServiceArgs& args) {
  auto name = args.string("event");
  if (!name) return name;
  if (!is_valid_event_name(*name)) {
    return fail("Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`.");
  }
  return name;
}

}  // namespace

bool is_valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    if (!is_name_character(c)) return false;
  }
  return true;
}

std::uint64_t EventListeners::add(const std::string& event) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and only grow, and clear() does not reset them, so a removed id is never handed
  // out again; one name may hold several ids, and has() stays true until all of them are removed.
  const std::uint64_t id = next_id_++;
  listeners_.emplace(id, event);
  return id;
}

void EventListeners::remove(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  listeners_.erase(id);
}

bool EventListeners::has(std::string_view event) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, name] : listeners_) {
    if (name == event) return true;
  }
  return false;
}

void EventListeners::clear() {
  std::lock_guard lock(mutex_);
  listeners_.clear();
}

bool EventService::handle(ServiceCall call, Respond respond) {
  const ServiceArgs args(call.command, call.args);
  if (call.command == "listen") {
    auto name = event_name(args);
    respond(name ? Result<Json>(Json(listeners_.add(*name))) : Result<Json>(name.failure()));
    return true;
  }
  if (call.command == "unlisten") {
    auto id = args.unsigned_number("eventId");
    // Removing an unknown id is not an error; only a failed eventId argument is answered with a
    // failure.
    if (id) listeners_.remove(*id);
    respond(id ? Result<Json>(Json(nullptr)) : Result<Json>(id.failure()));
    return true;
  }
  return false;
}

}  // namespace pelmora::services
