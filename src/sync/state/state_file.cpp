/*
 * Loads and saves the sync state file. Saving writes the whole text to a temporary file beside the
 * target, flushes it to disk and renames it over the target, so the path holds either the old file
 * or the new one. Loading treats a missing, unreadable, non-regular or unparsable file as the
 * default state.
 */
#include "sync/state/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "sync/state/state_text.h"

namespace pelmora::sync::state {
namespace {

// Reads errno at the moment of the call, so the callers below build the failure before close can
// change errno.
Failure errno_failure() { return fail(std::error_code(errno, std::generic_category()).message()); }

Status write_whole_file(const std::filesystem::path& path, const std::string& text) {
  // O_TRUNC drops anything left by an earlier failed save; the 0666 mode is narrowed by the
  // process umask.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno_failure();
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A write interrupted by a signal is retried from the same offset.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Failure failure = errno_failure();
      ::close(fd);
      return failure;
    }
    // write may accept fewer bytes than asked; for example, 10 of 100 bytes written leaves the
    // next call to start at offset 10 with 90 bytes.
    written += static_cast<std::size_t>(n);
  }
  // On disk before the rename, so a crash cannot leave an empty state file in
  // place of the old one.
  if (::fsync(fd) != 0) {
    Failure failure = errno_failure();
    ::close(fd);
    return failure;
  }
  if (::close(fd) != 0) return errno_failure();
  return ok_status();
}

// The whole content of a regular file, or none for anything else or any
// read error.
std::optional<std::string> read_regular_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A missing file reads as none, like any other failure to open.
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::optional<std::string> text;
  // Directories and other non-regular files give none rather than being read.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    text.emplace();
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        text.reset();
        break;
      }
      if (n == 0) break;
      text->append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return text;
}

}  // namespace

SyncState load_state(const std::filesystem::path& path) {
  auto text = read_regular_file(path);
  if (!text) return {};
  // Text that fails to parse also gives the default state, so a corrupt file does not stop
  // loading.
  return parse_state(*text).value_or(SyncState{});
}

Status save_state(const std::filesystem::path& path, const SyncState& state) {
  if (path.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) return fail(error.message());
  }
  std::filesystem::path temporary = path;
  // For "state.json" the temporary is "state.json.tmp"; a path with no extension gets the same
  // suffix, so "state" becomes "state.json.tmp".
  temporary.replace_extension("json.tmp");
  if (Status written = write_whole_file(temporary, state_to_text(state)); !written) return written;
  std::error_code error;
  // On POSIX the rename replaces an existing target in one step, which is what makes the save
  // atomic.
  std::filesystem::rename(temporary, path, error);
  if (error) return fail(error.message());
  return ok_status();
}

}  // namespace pelmora::sync::state
