#pragma once
// The add-a-device session that this device hosts while another device
// joins. The device code's secret is not kept: the stretched key is all the
// session needs, and the code tail is all it shows.
#include <optional>
#include <string>

#include "sync/crypto/secure_memory.h"
#include "sync/enroll/enroll_records.h"

namespace pelmora::sync {

struct AddDeviceSession {
  // The public half of the device code, the enrollment's name on the service.
  std::string handle;
  // The last four characters of the secret.
  std::string code_tail;
  // Seals and opens the enrollment messages.
  crypto::SecretKey stretched_key;
  // The joining device's request, kept from the first poll that received it.
  std::optional<enroll::EnrollRequest> request;
};

}  // namespace pelmora::sync
