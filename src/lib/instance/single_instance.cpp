/*
 * Makes one process per user the instance. claim holds an exclusive file lock while it tries the
 * socket: a live peer of the same user gets a JSON line. Otherwise claim replaces the socket and
 * starts a thread that serves connections one at a time. release stops that thread through
 * stopping_ and a shutdown of the listener, then removes only the socket this object bound.
 */
#include "lib/instance/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/json.h"

namespace pelmora::instance {
namespace {

// Reading ends after 65536 bytes (sixteen full 4096-byte reads) even when no newline has come.
constexpr std::size_t kMostMessageBytes = std::size_t{64} * 1024;
constexpr int kPeerSeconds = 3;

Result<sockaddr_un> socket_address(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  // sun_path must also hold the terminating NUL, so a path as long as the array is refused rather
  // than cut.
  if (text.size() >= sizeof(address.sun_path)) return fail("the instance socket path is too long: " + text);
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

void set_timeouts(int fd) {
  timeval limit{kPeerSeconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
}

bool peer_is_this_user(int fd) {
  ucred peer{};
  socklen_t length = sizeof(peer);
  // SO_PEERCRED gives the peer's credentials from when it connected, and any uid but this
  // process's real one is turned away.
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

bool send_all(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL makes a closed peer an error return instead of SIGPIPE; EINTR retries, while
    // zero or another error gives false.
    const ssize_t count = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    sent += static_cast<std::size_t>(count);
  }
  return true;
}

// Holds the claim lock while a launch decides whether it is the first.
class ClaimLock {
 public:
  explicit ClaimLock(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    // LOCK_EX blocks until another launch holding the lock closes its descriptor, so launches
    // decide one after another.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~ClaimLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  ClaimLock(const ClaimLock&) = delete;
  ClaimLock& operator=(const ClaimLock&) = delete;
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

SingleInstance::~SingleInstance() { release(); }

Result<Claim> SingleInstance::claim(const std::vector<std::string>& arguments, const std::string& working_dir,
                                    OnSecondLaunch on_second_launch) {
  // The lock lives until claim_locked returns, so a concurrent launch waits until this one listens
  // or has handed over.
  const ClaimLock lock(folder_ / "instance.lock");
  if (!lock.held()) return fail("the instance lock could not be opened: " + std::string(std::strerror(errno)));
  // The message is one JSON object ending in a newline, which serve takes as its end.
  const std::string message = to_json_text(Json{{"args", arguments}, {"cwd", working_dir}}) + "\n";
  return claim_locked(message, on_second_launch);
}

Result<Claim> SingleInstance::claim_locked(const std::string& message, OnSecondLaunch& on_second_launch) {
  const std::filesystem::path path = folder_ / "instance.sock";
  auto address = socket_address(path);
  if (!address) return address.failure();
  const auto* raw = reinterpret_cast<const sockaddr*>(&*address);

  const int peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (peer < 0) return fail("the instance socket could not be made: " + std::string(std::strerror(errno)));
  // A connection to another user's peer counts as no answer, so this launch goes on to replace the
  // socket.
  if (::connect(peer, raw, sizeof(sockaddr_un)) == 0 && peer_is_this_user(peer)) {
    set_timeouts(peer);
    if (send_all(peer, message)) {
      // Waiting for the answer keeps this launch alive until the running
      // instance has taken the message.
      char answer = 0;
      (void)::recv(peer, &answer, 1, 0);
    }
    ::close(peer);
    return Claim::HandedOver;
  }
  ::close(peer);

  // Nobody answers: a socket left by a process that died is replaced.
  ::unlink(path.c_str());
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0 || ::bind(listener_, raw, sizeof(sockaddr_un)) != 0 || ::listen(listener_, 8) != 0) {
    const std::string reason = std::strerror(errno);
    if (listener_ >= 0) ::close(listener_);
    listener_ = -1;
    return fail("the instance socket could not be opened: " + reason);
  }
  struct stat status {};
  // The inode lets release tell this socket from one that a newer instance later binds at the same
  // path.
  if (::stat(path.c_str(), &status) == 0) socket_inode_ = status.st_ino;
  on_second_launch_ = std::move(on_second_launch);
  stopping_ = false;
  thread_ = std::thread([this] { listen_loop(); });
  return Claim::First;
}

void SingleInstance::listen_loop() {
  while (!stopping_) {
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    serve(connection);
    ::close(connection);
  }
}

void SingleInstance::serve(int connection) {
  if (!peer_is_this_user(connection)) return;
  set_timeouts(connection);
  // The message is read to its end and dropped: a second launch's
  // arguments and folder have no effect.
  std::size_t received = 0;
  char buffer[4096];
  while (received < kMostMessageBytes) {
    const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
    if (count <= 0) break;
    received += static_cast<std::size_t>(count);
    if (std::memchr(buffer, '\n', static_cast<std::size_t>(count)) != nullptr) break;
  }
  if (stopping_) return;
  // The callback runs before the answer byte is sent, so the waiting launch returns only after it
  // has finished.
  if (on_second_launch_) on_second_launch_();
  (void)send_all(connection, "1");
}

void SingleInstance::release() {
  if (listener_ < 0) return;
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
  listener_ = -1;
  // Only our own socket is removed; a newer instance may already own the path.
  const std::filesystem::path path = folder_ / "instance.sock";
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && status.st_ino == socket_inode_) ::unlink(path.c_str());
}

}  // namespace pelmora::instance
