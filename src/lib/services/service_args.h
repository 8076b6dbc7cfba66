#pragma once
// Reading a service command's named arguments, with the same messages as
// the application's own commands for a missing key or a mistyped value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/result.h"
#include "lib/dispatcher/command_args.h"

namespace pelmora::services {

class ServiceArgs {
 public:
  ServiceArgs(std::string_view command, const Json& payload) : reader_(command, payload), payload_(payload) {}

  Result<std::string> string(std::string_view key) const { return reader_.string(key); }
  Result<std::optional<std::string>> optional_string(std::string_view key) const {
    return reader_.optional_string(key);
  }
  Result<std::vector<std::string>> string_list(std::string_view key) const { return reader_.string_list(key); }
  // A missing or null key answers the fallback.
  Result<bool> flag(std::string_view key, bool fallback) const;
  Result<std::uint64_t> unsigned_number(std::string_view key) const;
  Result<std::int32_t> int32(std::string_view key) const;
  // The raw value, or null when the key is absent.
  Json value(std::string_view key) const;

 private:
  dispatcher::CommandArgs reader_;
  const Json& payload_;
};

}  // namespace pelmora::services
