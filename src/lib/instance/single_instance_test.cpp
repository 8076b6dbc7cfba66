/*
 * Tests the single-instance handover, the replacement of a dead socket and the refusal of another
 * user's peer, each in a temporary folder closed to others. It also tests how the runtime folder
 * is created, closed and refused as a link, with XDG_RUNTIME_DIR pointed at a temporary folder.
 */
#include "lib/instance/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "lib/instance/private_runtime_dir.h"
#include "testing/temp_dir.h"

namespace pelmora::instance {
namespace {

namespace fs = std::filesystem;

class SingleInstanceTest : public ::testing::Test {
 protected:
  // Closing the folder makes it match what private_runtime_dir hands the application.
  SingleInstanceTest() { ::chmod(folder_.path().c_str(), 0700); }
  testing::TempDir folder_;
};

TEST_F(SingleInstanceTest, ALaterLaunchHandsOverAndTheFirstIsTold) {
  std::atomic<int> second_launches{0};
  SingleInstance first(folder_.path());
  ASSERT_EQ(*first.claim({}, "/", [&] { ++second_launches; }), Claim::First);

  SingleInstance second(folder_.path());
  ASSERT_EQ(*second.claim({"--anything", "/some/file"}, "/tmp", [] {}), Claim::HandedOver);
  // The count is already 1 here because serve runs the callback before it answers, and claim waits
  // for that answer.
  EXPECT_EQ(second_launches.load(), 1);

  // After the first lets go (as before a relaunch), a new launch is the instance.
  first.release();
  SingleInstance third(folder_.path());
  // release removed the socket file, so the third launch finds nobody and binds afresh.
  EXPECT_EQ(*third.claim({}, "/", [] {}), Claim::First);
}

TEST_F(SingleInstanceTest, ASocketLeftByADeadProcessIsReplaced) {
  // A bound socket that nobody listens on any more, as a killed process leaves it.
  const fs::path path = folder_.path() / "instance.sock";
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  // The file stays after close, and a connect to it is refused, which claim treats as a dead
  // instance.
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(stale);
  ASSERT_TRUE(fs::exists(path));

  SingleInstance instance(folder_.path());
  EXPECT_EQ(*instance.claim({}, "/", [] {}), Claim::First);
}

TEST_F(SingleInstanceTest, APeerOfAnotherUserIsIgnored) {
  if (::geteuid() != 0) GTEST_SKIP() << "connecting as another user needs root";
  std::atomic<int> second_launches{0};
  SingleInstance first(folder_.path());
  ASSERT_EQ(*first.claim({}, "/", [&] { ++second_launches; }), Claim::First);
  // Opened up here so that the other user reaches the socket at all; the
  // application's own folder never is.
  const fs::path socket_path = folder_.path() / "instance.sock";
  ::chmod(folder_.path().c_str(), 0755);
  ::chmod(socket_path.c_str(), 0777);

  const pid_t child = ::fork();
  if (child == 0) {
    // The group is dropped before the user, since after setuid the process may no longer change
    // its group; exit codes 3 and 4 mark a setup failure, kept apart from 1.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket_path.c_str());
    if (::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) ::_exit(4);
    (void)::send(peer, "{}\n", 3, MSG_NOSIGNAL);
    char answer = 0;
    // Closed without an answer: the instance ignored this peer.
    ::_exit(::recv(peer, &answer, 1, 0) == 1 ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Exit 0 means the receive saw the connection closed, or timed out, without the answer byte.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The other user's message never reached the callback.
  EXPECT_EQ(second_launches.load(), 0);
}

class PrivateRuntimeDir : public ::testing::Test {
 protected:
  PrivateRuntimeDir() {
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    // The previous value is kept so that the destructor can put it back for later tests.
    if (previous != nullptr) saved_ = previous;
    ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
  }
  ~PrivateRuntimeDir() override {
    if (saved_.empty()) {
      ::unsetenv("XDG_RUNTIME_DIR");
    } else {
      ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    }
  }
  testing::TempDir runtime_;
  std::string saved_;
};

TEST_F(PrivateRuntimeDir, IsCreatedClosedToOthers) {
  auto folder = private_runtime_dir("com.example.test");
  ASSERT_TRUE(folder.ok()) << folder.error();
  EXPECT_EQ(*folder, runtime_.path() / "com.example.test");
  struct stat status {};
  ASSERT_EQ(::stat(folder->c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(PrivateRuntimeDir, AnOpenFolderIsClosedAndALinkIsRefused) {
  fs::create_directory(runtime_.path() / "open");
  ::chmod((runtime_.path() / "open").c_str(), 0777);
  // The folder already exists with mode 0777, so mkdir reports EEXIST and the chmod step closes
  // it.
  auto closed = private_runtime_dir("open");
  ASSERT_TRUE(closed.ok()) << closed.error();
  struct stat status {};
  ::stat(closed->c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  fs::create_directory(runtime_.path() / "elsewhere");
  fs::create_directory_symlink(runtime_.path() / "elsewhere", runtime_.path() / "linked");
  // mkdir reports EEXIST for the link as well; lstat then sees a link rather than a directory, so
  // the folder is refused.
  EXPECT_FALSE(private_runtime_dir("linked").ok());
}

}  // namespace
}  // namespace pelmora::instance
