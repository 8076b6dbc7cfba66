#pragma once
// The behaviour of the one window "main": showing, hiding and toggling it,
// and the handlers of the tray, the global shortcut, a second launch and
// the window's own events. Each looks the window up and does nothing when
// it is absent; none reports a failure.
#include <gtk/gtk.h>

#include <string_view>

#include "core/app_handle.h"

namespace pelmora::shell {

// The close request and the resize are delivered to the page under these names.
inline constexpr const char* kCloseRequestedEvent = "window://close-requested";
inline constexpr const char* kResizedEvent = "window://resized";
inline constexpr const char* kDailySetupEvent = "tray://run-daily-setup";

// Registers the window as "main" and connects its event handlers; `app`
// delivers the window's events to the page.
void manage_main_window(GtkWindow* window, AppHandle& app);
GtkWindow* find_main_window();

void show_main_window();
void hide_main_window();
void toggle_main_window();
bool is_main_window_visible();
bool is_main_window_fullscreen();

void handle_tray_menu_event(std::string_view item_id);
// The tray's secondary activation, its stand-in for a left click.
void handle_tray_click();
// Fires only when the keys are pressed; a release never reaches it.
void handle_global_shortcut();
// Runs on the instance listener's thread; the window is shown on the main thread.
void handle_second_instance();

}  // namespace pelmora::shell
