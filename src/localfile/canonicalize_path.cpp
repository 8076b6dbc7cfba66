#include <climits>
#include <cstdlib>
#include <memory>

#include "localfile/localfile_commands.h"
#include "localfile/utf8_lossy.h"

namespace pelmora::localfile {

Result<std::string> canonicalize_path(const std::string& path) {
  // realpath resolves every link, "." and ".." and requires the path to exist.
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) return fail("no file or folder at " + path);
  return utf8_lossy(resolved.get());
}

}  // namespace pelmora::localfile
