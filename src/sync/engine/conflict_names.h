#pragma once
// Names of conflict copies: the note's stem, " (conflict — ", a label and the
// local time, then the note's extension, so the copy lies beside the note.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace pelmora::sync::engine {

// U+2014 with a blank on each side; what marks a path as a conflict copy.
inline constexpr std::string_view kConflictMarker = " (conflict \xE2\x80\x94 ";
inline constexpr std::string_view kOtherDeviceLabel = "other device";

bool is_conflict_copy(std::string_view relative_path);

// A device name made safe to stand inside a file name: no "/", "\" or
// control character (each becomes "-") and no leading "."; "this device"
// when nothing remains.
std::string conflict_label(std::string_view device_name);

// The copy's path for `label` at the local time `when` ("%Y-%m-%d %H%M"). The
// extension runs from the last "." of the last component, unless that dot is
// the component's first character. A `number` above 1 is added as " N"
// before the extension.
std::string conflict_copy_path(std::string_view relative_path, std::string_view label, std::time_t when,
                               int number = 1);

// The path with " N" before its extension, for N from 2.
std::string numbered_path(std::string_view relative_path, int number);

// The first of the copy's path, then its numbered forms, that `taken` does
// not claim: a conflict copy never replaces another file.
std::string free_conflict_copy_path(std::string_view relative_path, std::string_view label, std::time_t when,
                                    const std::function<bool(const std::string&)>& taken);

// The first numbered form of the path (" 2", " 3" …) that `taken` does not claim.
std::string free_numbered_path(std::string_view relative_path, const std::function<bool(const std::string&)>& taken);

}  // namespace pelmora::sync::engine
