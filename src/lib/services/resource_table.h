#pragma once
// Objects the page holds by number between calls (an update found by the
// updater), released by the resources service's close.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/result.h"
#include "lib/services/service.h"

namespace pelmora::services {

class Resource {
 public:
  virtual ~Resource() = default;
};

class ResourceTable {
 public:
  std::uint64_t add(std::shared_ptr<Resource> resource);
  // Nothing when the id names no resource (or one of another type).
  template <class T>
  std::shared_ptr<T> get(std::uint64_t id) const {
    return std::dynamic_pointer_cast<T>(find(id));
  }
  Status close(std::uint64_t id);

 private:
  std::shared_ptr<Resource> find(std::uint64_t id) const;

  mutable std::mutex mutex_;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, std::shared_ptr<Resource>> resources_;
};

std::string invalid_resource_message(std::uint64_t id);

class ResourcesService final : public Service {
 public:
  explicit ResourcesService(ResourceTable& table) : table_(table) {}
  bool handle(ServiceCall call, Respond respond) override;

 private:
  ResourceTable& table_;
};

}  // namespace pelmora::services
