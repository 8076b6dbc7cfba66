/*
 * Builds names for conflict copies and numbered duplicates. The extension is split off the last
 * path component; the stem gets either a marker, the cleaned device label and a local timestamp,
 * or a number; then the extension is put back. The free_ functions try numbers in turn until the
 * caller's taken predicate reports a name not in use.
 */
#include "sync/engine/conflict_names.h"

namespace pelmora::sync::engine {
namespace {

// Splits at the extension's dot; the extension is empty when the last
// component has no dot after its first character.
std::pair<std::string_view, std::string_view> split_extension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name_start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot in a directory name or at the start of the file name gives no extension: "dir.v2/file"
  // and ".bashrc" keep their whole path as stem.
  if (dot == std::string_view::npos || dot <= name_start) return {path, {}};
  return {path.substr(0, dot), path.substr(dot)};
}

std::string local_stamp(std::time_t when) {
  std::tm local{};
  // Uses the local time zone; localtime_r writes into `local`, not into shared static storage.
  localtime_r(&when, &local);
  char text[32];
  // Year-month-day, a space, then hour and minute with no separator; the 32-character buffer holds
  // that.
  std::strftime(text, sizeof text, "%Y-%m-%d %H%M", &local);
  return text;
}

std::string with_number(std::string_view stem, std::string_view extension, int number) {
  std::string out(stem);
  // Number 1 adds nothing, so the first candidate is unnumbered and the second is "stem 2.ext".
  if (number > 1) out += " " + std::to_string(number);
  out += extension;
  return out;
}

}  // namespace

bool is_conflict_copy(std::string_view relative_path) {
  return relative_path.find(kConflictMarker) != std::string_view::npos;
}

std::string conflict_label(std::string_view device_name) {
  std::string label;
  for (unsigned char c : device_name) {
    // Slashes, backslashes and control characters become '-', so a device name cannot add path
    // components.
    const bool unsafe = c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
    label.push_back(unsafe ? '-' : static_cast<char>(c));
  }
  const std::size_t first = label.find_first_not_of('.');
  // Leading dots are stripped; a name that is empty or only dots falls back to "this device".
  label.erase(0, first == std::string::npos ? label.size() : first);
  return label.empty() ? "this device" : label;
}

std::string conflict_copy_path(std::string_view relative_path, std::string_view label, std::time_t when, int number) {
  const auto [stem, extension] = split_extension(relative_path);
  std::string copy_stem(stem);
  copy_stem += kConflictMarker;
  copy_stem += label;
  copy_stem += ", " + local_stamp(when) + ")";
  return with_number(copy_stem, extension, number);
}

std::string numbered_path(std::string_view relative_path, int number) {
  const auto [stem, extension] = split_extension(relative_path);
  return with_number(stem, extension, number);
}

std::string free_conflict_copy_path(std::string_view relative_path, std::string_view label, std::time_t when,
                                    const std::function<bool(const std::string&)>& taken) {
  // Starts at 1 so the first conflict copy has no number; the loop ends only when taken answers
  // false.
  for (int number = 1;; ++number) {
    std::string candidate = conflict_copy_path(relative_path, label, when, number);
    if (!taken(candidate)) return candidate;
  }
}

std::string free_numbered_path(std::string_view relative_path, const std::function<bool(const std::string&)>& taken) {
  // Starts at 2 because the unnumbered name is the path itself: "a.txt" yields "a 2.txt" first.
  for (int number = 2;; ++number) {
    std::string candidate = numbered_path(relative_path, number);
    if (!taken(candidate)) return candidate;
  }
}

}  // namespace pelmora::sync::engine
