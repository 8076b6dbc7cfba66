#pragma once
// One running instance per user. The first process listens on a Unix socket
// in the user's private runtime folder; a later launch connects, tells it
// that it was launched again, and ends. Only a peer of the same user counts,
// and nothing the peer sends is acted on: a second launch only brings the
// running window forward.
#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/result.h"

namespace pelmora::instance {

enum class Claim {
  First,       // this process is the instance and now listens
  HandedOver,  // another instance runs and was told
};

class SingleInstance {
 public:
  using OnSecondLaunch = std::function<void()>;

  // The socket lives at `folder`/instance.sock, guarded by `folder`/instance.lock.
  explicit SingleInstance(std::filesystem::path folder) : folder_(std::move(folder)) {}
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // `arguments` and `working_dir` are what a second launch hands over; the
  // first instance reads and ignores them. `on_second_launch` runs on the
  // listening thread.
  Result<Claim> claim(const std::vector<std::string>& arguments, const std::string& working_dir,
                      OnSecondLaunch on_second_launch);

  // Stops listening and removes the socket, so that a process started from
  // here (a relaunch) becomes the instance itself.
  void release();

 private:
  Result<Claim> claim_locked(const std::string& message, OnSecondLaunch& on_second_launch);
  void listen_loop();
  void serve(int connection);

  std::filesystem::path folder_;
  int listener_ = -1;
  ino_t socket_inode_ = 0;
  std::atomic<bool> stopping_{false};
  OnSecondLaunch on_second_launch_;
  std::thread thread_;
};

}  // namespace pelmora::instance
