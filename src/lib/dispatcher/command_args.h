#pragma once
// Reading a command's named arguments out of the page's JSON object, with the
// shell's messages for a missing key or a value of the wrong type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"
#include "core/result.h"
#include "sync/mod/sync_args.h"

namespace pelmora::dispatcher {

class CommandArgs {
 public:
  CommandArgs(std::string_view command, const Json& payload) : command_(command), payload_(payload) {}

  Result<std::string> string(std::string_view key) const;
  // A missing key counts as null.
  Result<std::optional<std::string>> optional_string(std::string_view key) const;
  Result<std::uint8_t> u8(std::string_view key) const;
  Result<std::vector<std::string>> string_list(std::string_view key) const;
  Result<sync::SyncArgs> sync_args(std::string_view key) const;

  // The message for an argument that could not be read; public so that an
  // injected object that is missing is reported the same way.
  Failure invalid(std::string_view key, std::string_view description) const;
  std::string_view command() const { return command_; }

 private:
  Result<const Json*> lookup(std::string_view key) const;

  std::string_view command_;
  const Json& payload_;
};

// "the integer 256", "a string \"3\"": how a mismatched value is named.
std::string describe_json_value(const Json& value);

}  // namespace pelmora::dispatcher
