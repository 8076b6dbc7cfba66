/*
 * Answers the page's window commands on the main window. Each known command name produces exactly
 * one response, while an unknown one returns false without responding, so the caller can pass it
 * on.
 */
#include "lib/shell/window_service.h"

#include <gtk/gtk.h>

#include "lib/shell/window_handlers.h"

namespace pelmora::shell {
namespace {

Result<Json> start_dragging() {
  GtkWindow* window = find_main_window();
  if (window == nullptr) return fail("the main window is not open");
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  gint x = 0, y = 0;
  // This is the pointer's position on the screen, which begin_move_drag takes as the drag's root
  // coordinates.
  gdk_device_get_position(pointer, nullptr, &x, &y);
  // The press that asked for the move is the primary button's, still held.
  gtk_window_begin_move_drag(window, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
  return Json(nullptr);
}

Result<Json> toggle_maximize() {
  GtkWindow* window = find_main_window();
  if (window == nullptr) return fail("the main window is not open");
  if (gtk_window_is_maximized(window)) {
    gtk_window_unmaximize(window);
  } else if (gtk_window_get_resizable(window)) {
    gtk_window_maximize(window);
  }
  return Json(nullptr);
}

}  // namespace

bool WindowService::handle(services::ServiceCall call, services::Respond respond) {
  if (call.command == "start_dragging") {
    respond(start_dragging());
  } else if (call.command == "internal_toggle_maximize") {
    respond(toggle_maximize());
  } else if (call.command == "is_fullscreen") {
    respond(Json(is_main_window_fullscreen()));
  } else {
    return false;
  }
  return true;
}

}  // namespace pelmora::shell
