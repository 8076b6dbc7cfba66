/*
 * Spawns the executable with its own path as argv[0] followed by the given arguments, passing this
 * process's environment; the child is not waited for.
 */
#include "lib/process/relaunch.h"

#include <spawn.h>

#include <cstring>

extern char** environ;

namespace pelmora::process {

Status start_process(const std::filesystem::path& executable, const std::vector<std::string>& arguments) {
  std::vector<std::string> owned;
  owned.push_back(executable.string());
  owned.insert(owned.end(), arguments.begin(), arguments.end());
  // argv points into owned, so owned must outlive the spawn call; the trailing null ends the
  // array.
  std::vector<char*> argv;
  argv.reserve(owned.size() + 1);
  for (auto& argument : owned) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int error = ::posix_spawn(&child, executable.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) return fail("Pelmora could not be started again: " + std::string(std::strerror(error)));
  return ok_status();
}

}  // namespace pelmora::process
