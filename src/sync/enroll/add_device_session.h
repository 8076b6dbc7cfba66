#pragma once
// The add-a-device session that this device hosts while another device joins.
#include <string>

namespace pelmora::sync {

struct AddDeviceSession {
  std::string device_code;
};

}  // namespace pelmora::sync
