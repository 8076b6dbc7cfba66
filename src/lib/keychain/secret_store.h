#pragma once
// Secrets kept by the system keychain, addressed by service and account. The
// store is an interface so that commands run against the real keychain in
// the application and against a store in memory in unit tests.
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace pelmora::keychain {

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // The stored value, none when there is no such item, or the keychain's
  // error text. Callers that read key material wipe the answer after use.
  virtual Result<std::optional<std::string>> get(std::string_view service, std::string_view account) = 0;
  // Creates the item or replaces its value.
  virtual Status set(std::string_view service, std::string_view account, std::string_view value) = 0;
  // Succeeds when the item was deleted or did not exist.
  virtual Status remove(std::string_view service, std::string_view account) = 0;
};

// The desktop's Secret Service, reached over the session bus.
class SecretServiceStore final : public SecretStore {
 public:
  Result<std::optional<std::string>> get(std::string_view service, std::string_view account) override;
  Status set(std::string_view service, std::string_view account, std::string_view value) override;
  Status remove(std::string_view service, std::string_view account) override;
};

// The store that the application's commands use.
SecretStore& system_secret_store();

// Whether a Secret Service is running on the session bus now. It starts
// nothing: no bus is launched and no keyring daemon is activated, so a probe
// on a machine without one leaves no processes behind.
bool secret_service_reachable();

}  // namespace pelmora::keychain
