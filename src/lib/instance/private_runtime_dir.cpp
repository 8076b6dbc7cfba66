/*
 * Picks the folder from an absolute XDG_RUNTIME_DIR or, failing that, a per-uid name in /tmp, and
 * creates it with mode 0700. It then uses lstat to check that the path is a real directory owned
 * by the real user id. Any group or other permission bits are cleared before the path is handed
 * back.
 */
#include "lib/instance/private_runtime_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pelmora::instance {

namespace fs = std::filesystem;

Result<fs::path> private_runtime_dir(std::string_view key) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  fs::path folder;
  if (runtime != nullptr && fs::path(runtime).is_absolute()) {
    folder = fs::path(runtime) / std::string(key);
  } else {
    folder = fs::path("/tmp") / (std::string(key) + "-" + std::to_string(::getuid()));
  }
  // EEXIST is accepted, so an existing folder goes through the same checks as a new one.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return fail("the folder " + folder.string() + " could not be created: " + std::strerror(errno));
  }
  struct stat status {};
  if (::lstat(folder.c_str(), &status) != 0) {
    return fail("the folder " + folder.string() + " could not be read: " + std::strerror(errno));
  }
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) {
    return fail("the folder " + folder.string() + " is not a folder of this user");
  }
  if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
    return fail("the folder " + folder.string() + " is open to other users");
  }
  return folder;
}

}  // namespace pelmora::instance
