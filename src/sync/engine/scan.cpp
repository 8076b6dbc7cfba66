/*
 * Walks the notebook folder without recursion, keeping a stack of folders still to list, and
 * returns one entry per file that passes the filters. Each entry is checked with lstat before its
 * name is converted, so symbolic links and other non-regular entries never count as files. Entry
 * names are made valid UTF-8 and any backslash becomes '/', which keeps every relative path in one
 * separator style. Folders that in_sources matches are never opened, so nothing below them is
 * visited at all.
 */
#include "sync/engine/scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "localfile/utf8_lossy.h"
#include "sync/engine/notebook_files.h"

namespace pelmora::sync::engine {
namespace {

// A folder waiting to be listed, with the prefix its children's relative paths take.
struct Folder {
  std::filesystem::path absolute;
  std::string relative;  // empty for the root
};

// A temporary file that a write left behind (a crash between its write and
// its rename) is sync's, not the user's.
bool is_sync_temporary(std::string_view name) {
  const std::string suffix = "." + std::string(kTempExtension);
  // The name must be longer than the suffix, so a name that is nothing but the suffix does not
  // count.
  return name.size() > suffix.size() && name.ends_with(suffix);
}

}  // namespace

std::vector<ScanEntry> scan(const std::filesystem::path& root) {
  std::vector<ScanEntry> entries;
  // Used as a stack, so the folder pushed last is listed first; this is the order the header
  // describes.
  std::vector<Folder> work{{root, ""}};
  while (!work.empty()) {
    const Folder folder = std::move(work.back());
    work.pop_back();
    DIR* listing = ::opendir(folder.absolute.c_str());
    if (listing == nullptr) continue;
    while (const dirent* item = ::readdir(listing)) {
      const std::string raw_name = item->d_name;
      // Also drops "." and "..", so the walk never climbs or loops, and drops hidden folders such
      // as ".trash" without listing them.
      if (raw_name.empty() || raw_name.front() == '.') continue;
      const std::filesystem::path absolute = folder.absolute / raw_name;
      struct stat info;
      // lstat does not follow links, so a symbolic link to a note is neither a folder nor a
      // regular file and is passed over.
      if (::lstat(absolute.c_str(), &info) != 0) continue;
      std::string name = localfile::utf8_lossy(raw_name);
      // Done after the lossy conversion: a name "a\b.md" becomes "a/b.md".
      std::replace(name.begin(), name.end(), '\\', '/');
      std::string relative = folder.relative.empty() ? name : folder.relative + "/" + name;
      if (S_ISDIR(info.st_mode)) {
        if (in_sources(relative)) continue;
        work.push_back({absolute, std::move(relative)});
        continue;
      }
      if (!S_ISREG(info.st_mode)) continue;
      // st_size is signed, hence the cast; 1048576 bytes is kept and 1048577 is skipped.
      if (static_cast<std::uint64_t>(info.st_size) > kMaxSyncedFileBytes) continue;
      // The temporary check uses the name as listed, before conversion.
      if (in_sources(relative) || is_sync_temporary(raw_name)) continue;
      entries.push_back({std::move(relative), to_ms(info.st_mtim), static_cast<std::uint64_t>(info.st_size)});
    }
    ::closedir(listing);
  }
  return entries;
}

}  // namespace pelmora::sync::engine
