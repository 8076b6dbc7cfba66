#include <cstdlib>
#include <string>

#include "config/build_settings.h"
#include "sync/api/sync_api.h"

namespace pelmora::sync::api {
namespace {

// A positive whole number of milliseconds from the environment, else none.
std::optional<std::chrono::milliseconds> from_env(const char* name) {
  const char* text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value <= 0) return std::nullopt;
  return std::chrono::milliseconds(value);
}

}  // namespace

http::Timeouts request_timeouts() {
  http::Timeouts timeouts;
  timeouts.connect = std::chrono::seconds(15);
  timeouts.stall = std::chrono::seconds(60);
  if (config::kTestHooks) {
    // Lets the program tests watch a stalled service being given up without
    // waiting a whole minute.
    if (auto stall = from_env("PELMORA_TEST_SYNC_STALL_MS")) timeouts.stall = *stall;
    if (auto connect = from_env("PELMORA_TEST_SYNC_CONNECT_MS")) timeouts.connect = *connect;
  }
  return timeouts;
}

}  // namespace pelmora::sync::api
