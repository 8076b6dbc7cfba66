#pragma once
// The one handler of the application's own commands: recognises the name,
// runs a synchronous command in the call and an asynchronous one as a task,
// and answers every recognised call exactly once.
#include <functional>
#include <string_view>

#include "core/json.h"
#include "core/result.h"
#include "core/task_pool.h"
#include "lib/dispatcher/command_context.h"

namespace pelmora::dispatcher {

using Respond = std::function<void(Result<Json>)>;

// The shell's answer for a name that no handler knows.
inline std::string command_not_found(std::string_view name) { return "Command " + std::string(name) + " not found"; }

class Dispatcher {
 public:
  Dispatcher(CommandContext context, TaskPool& pool) : context_(context), pool_(pool) {}

  // False when the name is not a command of this table; the caller then
  // answers the call itself.
  bool dispatch(std::string_view name, Json args, Respond respond) const;

 private:
  CommandContext context_;
  TaskPool& pool_;
};

}  // namespace pelmora::dispatcher
