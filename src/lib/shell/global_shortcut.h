#pragma once
// The one global shortcut, "CmdOrCtrl+Shift+Space", which on this desktop is
// Ctrl+Shift+Space. A binding that the display refuses (another program
// holds the keys) is reported on standard error and the application goes on
// without it.
namespace pelmora::shell {

inline constexpr const char* kShortcutAccelerator = "CmdOrCtrl+Shift+Space";

void register_global_shortcut();

}  // namespace pelmora::shell
