/*
 * Appends one formatted line per call to pelmora.log in the given folder. Missing folders are
 * first created private, and a file above kRotateAboveBytes is renamed to pelmora.log.old. The
 * file is then opened, written in full and closed on every call, so no handle is kept between
 * calls.
 */
#include "lib/applog/append_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace pelmora::applog {
namespace {

std::string system_error_text(int error) { return std::error_code(error, std::generic_category()).message(); }

// The log holds the user's task texts, so its folders and file are private.
Status create_private_folders(const std::filesystem::path& folder) {
  // Each prefix of the path is created in turn with mode 0700; folders that already exist are left
  // as they are, with their own modes.
  std::filesystem::path built;
  for (const auto& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
      return fail("can't create log dir: " + system_error_text(errno));
    }
  }
  // mkdir also reports EEXIST for a plain file, so this check catches a file standing where the
  // last folder should be.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return fail("can't create log dir: " + system_error_text(ENOTDIR));
  }
  return ok_status();
}

}  // namespace

std::string format_log_line(const std::string& timestamp, const std::string& level, const std::string& message) {
  std::string line;
  // The reserve covers the fixed text; each line feed in the message adds four bytes more than it
  // takes.
  line.reserve(timestamp.size() + level.size() + message.size() + 8);
  line += timestamp;
  line += " [";
  line += level;
  line += "] ";
  for (char c : message) {
    // Only line feeds are replaced; a carriage return stays, so a message ending in CR LF keeps
    // its carriage return before the marker.
    if (c == '\n') {
      line += " \xE2\x8F\x8E ";
    } else {
      line.push_back(c);
    }
  }
  line.push_back('\n');
  return line;
}

Status append_log_in(const std::filesystem::path& folder, const std::string& timestamp, const std::string& level,
                     const std::string& message) {
  if (auto created = create_private_folders(folder); !created) return created;
  const std::filesystem::path file = folder / "pelmora.log";

  // The size is taken before this line is written, so the file may grow one
  // line past the limit before the next call rotates it.
  std::error_code error;
  // A missing file gives an error here and so no rotation; rename replaces any earlier
  // pelmora.log.old, so one old generation is kept.
  const auto size = std::filesystem::file_size(file, error);
  if (!error && size > kRotateAboveBytes) {
    std::filesystem::rename(file, folder / "pelmora.log.old", error);
  }

  // Mode 0600 applies only when the file is created here; O_APPEND puts every write at the current
  // end of the file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return fail("can't open log: " + system_error_text(errno));
  const std::string line = format_log_line(timestamp, level, message);
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // errno is saved before close, because close may overwrite it.
      const int write_error = errno;
      ::close(fd);
      return fail(system_error_text(write_error));
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return fail(system_error_text(errno));
  return ok_status();
}

Status append_log(const AppHandle& app, const std::string& timestamp, const std::string& level,
                  const std::string& message) {
  auto folder = app.log_dir();
  if (!folder) return fail("no log dir: " + folder.error());
  return append_log_in(*folder, timestamp, level, message);
}

}  // namespace pelmora::applog
