// Runs one native command through the application's dispatcher without a
// window: `pelmora-invoke NAME 'JSON-ARGS'`. The JSON result goes to standard
// output (exit 0); the failure sentence goes to standard error (exit 1).
#include <cstdio>
#include <future>
#include <string>

#include "core/json.h"
#include "core/task_pool.h"
#include "lib/dispatcher/dispatch_command.h"
#include "lib/invoke/headless_app.h"
#include "lib/startup/managed_states.h"

int main(int argc, char** argv) {
  using namespace pelmora;
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: pelmora-invoke NAME ['JSON-ARGS']\n");
    return 2;
  }
  const std::string name = argv[1];
  Json args = Json::object();
  if (argc == 3) {
    args = Json::parse(argv[2], nullptr, false);
    if (args.is_discarded()) {
      std::fprintf(stderr, "The arguments are not valid JSON.\n");
      return 2;
    }
  }

  invoke::HeadlessApp app;
  StateRegistry states;
  startup::manage_default_states(states);
  TaskPool pool(4);
  const dispatcher::Dispatcher dispatcher({&app, &states}, pool);

  std::promise<Result<Json>> answer;
  auto answered = answer.get_future();
  const bool known = dispatcher.dispatch(name, std::move(args),
                                         [&answer](Result<Json> result) { answer.set_value(std::move(result)); });
  if (!known) {
    std::fprintf(stderr, "%s\n", dispatcher::command_not_found(name).c_str());
    return 1;
  }
  const Result<Json> result = answered.get();
  if (!result) {
    std::fprintf(stderr, "%s\n", result.error().c_str());
    return 1;
  }
  std::printf("%s\n", to_json_text(*result).c_str());
  return 0;
}
