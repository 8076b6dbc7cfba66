#pragma once
// Files and folders dropped on the window: their paths join the file
// system's reach (a folder with everything below it) and the page hears of
// the drop as "window://drag-drop" {paths, position: {x, y}}. The webview
// still receives the drop itself.
#include <webkit2/webkit2.h>

#include "core/app_handle.h"
#include "lib/services/fs_reach.h"

namespace pelmora::shell {

inline constexpr const char* kDragDropEvent = "window://drag-drop";

void watch_drops(WebKitWebView* view, AppHandle& app, services::RunAllowances& allowances);

}  // namespace pelmora::shell
