/*
 * Finds a command by name and runs its body on the calling thread or as a pool task, passing the
 * body's result to the caller's respond callback; an unknown name returns false and respond is not
 * called.
 */
#include "lib/dispatcher/dispatch_command.h"

#include <memory>

#include "lib/dispatcher/command_table.h"

namespace pelmora::dispatcher {
namespace {

Result<Json> run_body(const CommandEntry& entry, const CommandContext& context, const Json& args) {
  const CommandArgs reader(entry.name, args);
  return entry.body(context, reader);
}

}  // namespace

bool Dispatcher::dispatch(std::string_view name, Json args, Respond respond) const {
  const CommandEntry* entry = find_command(name);
  if (entry == nullptr) return false;
  if (entry->mode == CommandMode::Sync) {
    respond(run_body(*entry, context_, args));
    return true;
  }
  // The task's handle is not kept: nothing waits for it or cancels it.
  auto shared_args = std::make_shared<Json>(std::move(args));
  // The context and arguments are captured by value because the task may run after dispatch has
  // returned.
  pool_.spawn([entry, context = context_, shared_args, respond = std::move(respond)] {
    respond(run_body(*entry, context, *shared_args));
  });
  return true;
}

}  // namespace pelmora::dispatcher
