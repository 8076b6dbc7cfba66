#pragma once
// The application's own native commands: name, how they run, and the body
// that reads their arguments and calls the subsystem that answers them.
#include <span>
#include <string_view>

#include "core/json.h"
#include "core/result.h"
#include "lib/dispatcher/command_args.h"
#include "lib/dispatcher/command_context.h"

namespace pelmora::dispatcher {

enum class CommandMode { Sync, Async };

using CommandBody = Result<Json> (*)(const CommandContext& context, const CommandArgs& args);

struct CommandEntry {
  std::string_view name;
  CommandMode mode;
  CommandBody body;
};

// Sorted by name; lookups compare bytes only and allocate nothing.
std::span<const CommandEntry> command_table();
const CommandEntry* find_command(std::string_view name);

}  // namespace pelmora::dispatcher
