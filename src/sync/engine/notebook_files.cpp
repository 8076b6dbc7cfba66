/*
 * Low-level file access for sync over POSIX calls: millisecond times from the clock and from stat,
 * a check that a relative path stays inside the notebook, whole-file reads, and writes that land
 * through a temporary sibling and a rename. write_atomic relies on safe_rel_path before it touches
 * the disk and on to_ms for its answer, while path_taken uses lstat so that links count as present
 * without being followed.
 */
#include "sync/engine/notebook_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace pelmora::sync::engine {
namespace {

// Reads errno, so callers take it before any other call, such as close, can overwrite it.
std::string errno_text() { return std::system_category().message(errno); }

// Writes everything, retrying short writes and interruptions.
bool write_all(int fd, crypto::ByteView bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked; the loop resumes from done until every byte is out.
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

std::uint64_t to_ms(const struct timespec& time) {
  if (time.tv_sec < 0) return 0;
  // Example: 2 s and 345678901 ns give 2000 + 345 = 2345 ms; the sub-millisecond part is dropped.
  return static_cast<std::uint64_t>(time.tv_sec) * 1000 + static_cast<std::uint64_t>(time.tv_nsec) / 1000000;
}

std::uint64_t now_ms() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
  return ms > 0 ? static_cast<std::uint64_t>(ms) : 0;
}

std::uint64_t mtime_of(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return 0;
  return to_ms(info.st_mtim);
}

bool safe_rel_path(std::string_view relative_path) {
  if (relative_path.empty() || relative_path.front() == '/') return false;
  for (unsigned char c : relative_path) {
    // Bytes are compared unsigned, so UTF-8 bytes at 0x80 and above pass while ASCII controls and
    // DEL fail.
    if (c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  std::size_t start = 0;
  // The bound is <= so that a trailing "/" yields one more, empty, part and the path is refused;
  // "a//b" fails the same way.
  while (start <= relative_path.size()) {
    const std::size_t slash = relative_path.find('/', start);
    const std::size_t end = slash == std::string_view::npos ? relative_path.size() : slash;
    const std::string_view part = relative_path.substr(start, end - start);
    if (part.empty() || part.front() == '.') return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool in_sources(std::string_view relative_path) {
  return relative_path == "Sources" || relative_path.starts_with("Sources/");
}

std::optional<crypto::Bytes> read_file_bytes(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  crypto::Bytes bytes;
  struct stat info;
  // The size only reserves room; the loop reads until read returns 0, so a file that grows
  // meanwhile is still read whole.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return bytes;
}

Result<std::uint64_t> write_atomic(const std::filesystem::path& root, std::string_view relative_path,
                                   crypto::ByteView bytes) {
  // A path from another device or a device name must never reach outside
  // the notebook or hide a file.
  if (!safe_rel_path(relative_path)) return fail("refusing to write a path outside the notebook");
  const std::filesystem::path target = root / std::filesystem::path(std::string(relative_path));
  std::error_code error;
  if (target.has_parent_path()) {
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return fail(error.message());
  }
  // replace_extension adds the dot itself: "plan.md" becomes "plan.pelmora-sync-tmp", and a target
  // without an extension simply gains one.
  const std::filesystem::path temporary = std::filesystem::path(target).replace_extension(kTempExtension);
  // O_NOFOLLOW makes open fail on a link at the temporary name, and the later rename replaces a
  // link at the target instead of writing through it.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return fail(errno_text());
  if (!write_all(fd, bytes)) {
    const std::string text = errno_text();
    ::close(fd);
    return fail(text);
  }
  if (::close(fd) != 0) return fail(errno_text());
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno_text());
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) return fail(errno_text());
  return to_ms(info.st_mtim);
}

Status remove_file(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return fail(errno_text());
  return ok_status();
}

bool path_taken(const std::filesystem::path& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) == 0) return true;
  // Only ENOENT and ENOTDIR mean free; a denied or otherwise failing lstat counts as taken.
  return errno != ENOENT && errno != ENOTDIR;
}

}  // namespace pelmora::sync::engine
