#pragma once
// A keychain in memory, for tests and wherever no system keychain exists. It
// can be told to fail every call, to stand in for a keychain that refuses.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lib/keychain/secret_store.h"

namespace pelmora::keychain {

class MemorySecretStore final : public SecretStore {
 public:
  Result<std::optional<std::string>> get(std::string_view service, std::string_view account) override {
    std::lock_guard lock(mutex_);
    ++reads_;
    if (failure_) return fail(*failure_);
    const auto found = items_.find(address(service, account));
    if (found == items_.end()) return std::optional<std::string>();
    return std::optional<std::string>(found->second);
  }

  Status set(std::string_view service, std::string_view account, std::string_view value) override {
    std::lock_guard lock(mutex_);
    if (failure_) return fail(*failure_);
    items_[address(service, account)] = std::string(value);
    return ok_status();
  }

  Status remove(std::string_view service, std::string_view account) override {
    std::lock_guard lock(mutex_);
    if (failure_) return fail(*failure_);
    items_.erase(address(service, account));
    return ok_status();
  }

  // Every later call fails with this text; none makes the store work again.
  void fail_with(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    failure_ = std::move(message);
  }

  // How often `get` was called, for tests of caching.
  int reads() const {
    std::lock_guard lock(mutex_);
    return reads_;
  }

 private:
  static std::pair<std::string, std::string> address(std::string_view service, std::string_view account) {
    return {std::string(service), std::string(account)};
  }

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> items_;
  std::optional<std::string> failure_;
  int reads_ = 0;
};

}  // namespace pelmora::keychain
