/*
 * Keeps page-held objects in a mutex-guarded map under increasing numeric ids, and answers the
 * resources service's "close" command, whose "rid" argument names the entry to drop.
 */
#include "lib/services/resource_table.h"

#include "lib/services/service_args.h"

namespace pelmora::services {

std::string invalid_resource_message(std::uint64_t id) { return "resource id " + std::to_string(id) + " is invalid"; }

std::uint64_t ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  // Ids start at 1 and only count upward, so an id that was closed is not handed out again.
  const std::uint64_t id = next_id_++;
  resources_.emplace(id, std::move(resource));
  return id;
}

std::shared_ptr<Resource> ResourceTable::find(std::uint64_t id) const {
  std::lock_guard lock(mutex_);
  auto found = resources_.find(id);
  // An unknown id yields a null pointer, which get then turns into a null pointer of the requested
  // type.
  return found == resources_.end() ? nullptr : found->second;
}

Status ResourceTable::close(std::uint64_t id) {
  std::lock_guard lock(mutex_);
  // erase returns how many entries it removed, so 0 means there was no such id; closing id 5 twice
  // fails the second time with "resource id 5 is invalid".
  if (resources_.erase(id) == 0) return fail(invalid_resource_message(id));
  return ok_status();
}

bool ResourcesService::handle(ServiceCall call, Respond respond) {
  if (call.command != "close") return false;
  const ServiceArgs args(call.command, call.args);
  // A missing, negative or non-integer "rid" is answered as a failure without touching the table.
  auto id = args.unsigned_number("rid");
  if (!id) {
    respond(id.failure());
    return true;
  }
  const Status closed = table_.close(*id);
  respond(closed ? Result<Json>(Json(nullptr)) : Result<Json>(closed.failure()));
  return true;
}

}  // namespace pelmora::services
