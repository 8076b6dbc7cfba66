/*
 * Installs update bytes over an executable by writing a hidden temporary file beside it, giving it
 * the old file's mode, syncing it and renaming it into place. Also finds the running executable
 * through /proc/self/exe.
 */
#include "lib/updater/install_executable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pelmora::updater {
namespace {

namespace fs = std::filesystem;

Failure install_failure(const fs::path& executable, const char* step) {
  return fail("the update could not be installed over " + executable.string() + " (" + step +
              "): " + std::strerror(errno));
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    // A write of zero bytes also stops the loop, so it cannot spin forever.
    if (count <= 0) return false;
    written += static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace

Status install_executable(const fs::path& executable, std::span<const std::uint8_t> bytes) {
  struct stat current {};
  if (::stat(executable.c_str(), &current) != 0) return install_failure(executable, "reading the executable");
  std::string temporary =
      (executable.parent_path() / ("." + executable.filename().string() + ".update-XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return install_failure(executable, "creating the temporary file");
  // The mask copies all permission bits, including setuid and sticky; fsync puts the bytes on disk
  // before the rename can expose them.
  const bool written = write_all(fd, bytes) && ::fchmod(fd, current.st_mode & 07777) == 0 && ::fsync(fd) == 0;
  // errno is kept before close and unlink, which may change it, so the reported reason is that of
  // the step that failed.
  const int saved = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    errno = saved;
    return install_failure(executable, "writing the temporary file");
  }
  if (::rename(temporary.c_str(), executable.c_str()) != 0) {
    const int rename_error = errno;
    ::unlink(temporary.c_str());
    errno = rename_error;
    return install_failure(executable, "replacing the executable");
  }
  return ok_status();
}

Result<fs::path> current_executable() {
  std::error_code error;
  fs::path path = fs::read_symlink("/proc/self/exe", error);
  if (error) return fail("the running executable could not be found: " + error.message());
  return path;
}

}  // namespace pelmora::updater
