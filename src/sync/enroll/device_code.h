#pragma once
// The sixteen-character device code with which a new device joins: the first
// four characters (the handle) name the enrollment on the service, the last
// twelve (the secret) never leave the two devices.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.h"

namespace pelmora::sync::enroll {

inline constexpr std::size_t kHandleLength = 4;
inline constexpr std::size_t kSecretLength = 12;
inline constexpr std::size_t kCodeTailLength = 4;

struct DeviceCode {
  std::string handle;
  std::string secret;

  DeviceCode(std::string handle, std::string secret);
  DeviceCode(const DeviceCode&) = default;
  DeviceCode(DeviceCode&&) = default;
  DeviceCode& operator=(const DeviceCode&) = default;
  DeviceCode& operator=(DeviceCode&&) = default;
  ~DeviceCode();  // wipes the secret
};

// A fresh handle and secret from the secure random source.
DeviceCode generate_device_code();

// Handle and secret in groups of four joined by "-" ("XXXX-XXXX-XXXX-XXXX").
std::string display_code(std::string_view handle, std::string_view secret);

// The last four characters of the secret, the display form's last group,
// which the host shows so the user can compare it with the joining device.
std::string code_tail(std::string_view secret);

// Whatever the user typed or pasted, normalised; exactly sixteen code
// characters must remain, else "that doesn't look like a device code".
Result<DeviceCode> parse_code(std::string_view text);

}  // namespace pelmora::sync::enroll
