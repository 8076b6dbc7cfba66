/*
 * Runs a fake service as a node child process and drives its control endpoints over loopback HTTP.
 * The constructor spawns the script with pipes on its standard input and output, blocks until the
 * child prints one JSON line holding "base", and keeps only the write end of the input pipe. The
 * destructor closes that end to ask the child to stop, polls for its exit and kills it if it
 * lingers. Every control call goes through control_call, which throws on a transport failure or on
 * any status other than 200.
 */
#include "testing/fake_service.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lib/http/http_client.h"

// Passed to posix_spawnp, so the child inherits this process's environment, including the PATH
// used to find node.
extern char** environ;

namespace pelmora::testing {
namespace {

// Reads one byte at a time up to the newline. If the pipe ends or the read fails first, for
// example because the child exited without announcing itself, it returns whatever it has
// collected.
std::string read_line(int fd) {
  std::string line;
  char c = 0;
  while (::read(fd, &c, 1) == 1) {
    if (c == '\n') return line;
    line.push_back(c);
  }
  return line;
}

http::Response control_call(const std::string& method, const std::string& url, const Json& body) {
  http::Request request;
  request.method = method;
  request.url = url;
  // A GET goes out without a body. Every other method sends `body` as JSON text.
  if (method != "GET") {
    request.body = to_json_text(body);
    request.headers.push_back({"Content-Type", "application/json"});
  }
  auto response = http::Client().send(request);
  if (!response) throw std::runtime_error("fake control call failed: " + response.error());
  if (response->status != 200) throw std::runtime_error("fake control call refused: " + response->body);
  return *response;
}

}  // namespace

FakeService::FakeService(const std::string& name) {
  // O_CLOEXEC keeps the parent's ends of the pipes out of the child. The dup2 copies made onto
  // descriptors 0 and 1 do not carry that flag, so the child keeps them. Without this the child
  // would hold the write end of its own input, and closing it in the destructor would never reach
  // it as end of file.
  int in_pipe[2];
  int out_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in_pipe[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  // The child starts in the source folder, so the relative script path resolves.
  posix_spawn_file_actions_addchdir_np(&actions, PELMORA_SOURCE_DIR);
  std::vector<std::string> words = {"node", "--import", "tsx", "tests/fakes/serve.ts", name};
  std::vector<char*> argv;
  // argv points into the buffers of `words`, which must stay alive until posix_spawnp returns.
  argv.reserve(words.size() + 1);
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, "node", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  // The child's ends have just been closed in the parent, so read_line below sees end of file if
  // the child dies instead of blocking forever.
  stdin_fd_ = in_pipe[1];
  if (spawned != 0) {
    ::close(out_pipe[0]);
    throw std::runtime_error("could not start node for the fake " + name);
  }

  const std::string line = read_line(out_pipe[0]);
  ::close(out_pipe[0]);
  // Parsing without exceptions marks bad JSON as discarded, so a garbled line produces the error
  // message below.
  const Json ready = Json::parse(line, nullptr, false);
  if (ready.is_discarded() || !ready.contains("base")) {
    throw std::runtime_error("the fake " + name + " did not start: " + line);
  }
  base_ = ready["base"].get<std::string>();
}

FakeService::~FakeService() {
  if (stdin_fd_ >= 0) ::close(stdin_fd_);
  if (pid_ <= 0) return;
  // Closing standard input asks the fake to stop; a fake that does not
  // within a few seconds is ended.
  for (int i = 0; i < 50; ++i) {
    // The loop polls 50 times with 100 ms between polls, about five seconds in all, before sending
    // SIGKILL.
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // The blocking waitpid after the kill reaps the child, so it does not remain a zombie.
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
}

void FakeService::post_control(const std::string& what, const Json& body) const {
  control_call("POST", base_ + "/__control/" + what, body);
}

void FakeService::configure(const Json& settings) const { post_control("configure", settings); }
void FakeService::inject(const Json& fault) const { post_control("fault", fault); }
void FakeService::reset() const { post_control("reset", Json::object()); }

// Fetched over GET, so the null Json passed as the body is never sent.
Json FakeService::requests() const {
  return Json::parse(control_call("GET", base_ + "/__control/requests", Json()).body);
}

}  // namespace pelmora::testing
