/*
 * Makes, formats, shortens and parses device codes. Every temporary string that holds the secret
 * is wiped before it goes out of scope, and DeviceCode wipes its own secret when destroyed.
 */
#include "sync/enroll/device_code.h"

#include <utility>

#include "sync/crypto/secure_memory.h"
#include "sync/keys/codes.h"

namespace pelmora::sync::enroll {

DeviceCode::DeviceCode(std::string handle, std::string secret) : handle(std::move(handle)), secret(std::move(secret)) {}

DeviceCode::~DeviceCode() { crypto::wipe(secret); }

DeviceCode generate_device_code() {
  return DeviceCode(keys::random_code(kHandleLength), keys::random_code(kSecretLength));
}

std::string display_code(std::string_view handle, std::string_view secret) {
  std::string joined;
  joined.reserve(handle.size() + secret.size());
  joined.append(handle).append(secret);
  std::string grouped = keys::group_by_four(joined);
  // The joined copy holds the secret, so it is wiped once grouped. The returned display text still
  // contains the secret.
  crypto::wipe(joined);
  return grouped;
}

std::string code_tail(std::string_view secret) {
  // A secret shorter than four characters is returned whole instead of failing.
  return std::string(secret.substr(secret.size() >= kCodeTailLength ? secret.size() - kCodeTailLength : 0));
}

Result<DeviceCode> parse_code(std::string_view text) {
  std::string code = keys::normalize_code(text);
  if (code.size() != kHandleLength + kSecretLength) {
    crypto::wipe(code);
    return fail("that doesn't look like a device code");
  }
  // After normalising, the first four characters are the handle and the remaining twelve the
  // secret. The local copy is wiped on both ways out.
  DeviceCode parsed(code.substr(0, kHandleLength), code.substr(kHandleLength));
  crypto::wipe(code);
  return parsed;
}

}  // namespace pelmora::sync::enroll
