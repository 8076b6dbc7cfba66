#pragma once
// This computer's display name, cleaned up for showing in lists.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace pelmora::platform {

// The same label the page uses for a computer that is neither macOS nor Windows.
inline constexpr const char* kFallbackDeviceName = "This device";

// Where the raw name may come from, in order; replaceable so tests need not
// change the machine.
struct DeviceNameSources {
  std::filesystem::path machine_info = "/etc/machine-info";
  std::function<std::optional<std::string>()> host_name;
  std::function<std::optional<std::string>(const char*)> environment;
};

DeviceNameSources system_device_name_sources();

// Steps after the raw name is known: trim, drop one ".local" or ".lan",
// collapse white space, drop ( ) / : \ and control characters, keep at most
// 60 characters, trim again; empty gives the fallback.
std::string clean_device_name(const std::string& raw);

std::string default_device_name(const DeviceNameSources& sources);
std::string default_device_name();

}  // namespace pelmora::platform
