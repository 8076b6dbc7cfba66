#pragma once
// The managed state objects of the process, one per type, created at start-up
// and shared by every command that asks for that type.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace pelmora {

class StateRegistry {
 public:
  template <class T>
  void manage(std::shared_ptr<T> object) {
    const std::type_index key(typeid(T));
    if (objects_.count(key) != 0) {
      // Two objects of one kind would split the locks that guard it.
      std::fprintf(stderr, "state object of this type is already managed: %s\n", typeid(T).name());
      std::abort();
    }
    objects_.emplace(key, std::static_pointer_cast<void>(std::move(object)));
  }

  template <class T>
  std::shared_ptr<T> get() const {
    auto found = objects_.find(std::type_index(typeid(T)));
    if (found == objects_.end()) return nullptr;
    return std::static_pointer_cast<T>(found->second);
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace pelmora
