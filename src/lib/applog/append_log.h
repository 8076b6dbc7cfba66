#pragma once
// The application log: one line per call, written only on behalf of the page.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/app_handle.h"
#include "core/result.h"

namespace pelmora::applog {

inline constexpr std::uintmax_t kRotateAboveBytes = 1'000'000;

// "{timestamp} [{level}] {message}\n" with each line feed of the message
// written as " ⏎ ".
std::string format_log_line(const std::string& timestamp, const std::string& level, const std::string& message);

Status append_log(const AppHandle& app, const std::string& timestamp, const std::string& level,
                  const std::string& message);
Status append_log_in(const std::filesystem::path& folder, const std::string& timestamp, const std::string& level,
                     const std::string& message);

}  // namespace pelmora::applog
