#pragma once
// Who the application is. These never change at run time and several
// modules need them before the application context exists.
namespace pelmora::config {

inline constexpr const char* kProductName = "Pelmora";
inline constexpr const char* kVersion = "0.2.15";
inline constexpr const char* kBundleIdentifier = "com.brakwin.pelmora";

}  // namespace pelmora::config
