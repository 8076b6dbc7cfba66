/*
 * Keeps one process-wide record of the main window and turns GTK signals, tray actions, the global
 * shortcut and a second launch into showing, hiding or toggling that window. manage_main_window
 * must run first: it stores the window and the app handle in the shared record and connects the
 * signal handlers, which keep the record's window state and size current. Page events go out
 * through the stored app handle and are dropped while none is set. After the window's destroy
 * signal the record forgets the window, so later calls find nothing and return without effect.
 */
#include "lib/shell/window_handlers.h"

#include "lib/shell/app_exit.h"

namespace pelmora::shell {
namespace {

// The shared record: state holds the last GDK window-state flags reported, and width and height
// hold the last size sent to the page.
struct MainWindowState {
  GtkWindow* window = nullptr;
  AppHandle* app = nullptr;
  GdkWindowState state = GdkWindowState(0);
  int width = 0;
  int height = 0;
};

MainWindowState& main_state() {
  static MainWindowState state;
  return state;
}

void emit(const char* event, const Json& payload) {
  if (main_state().app != nullptr) main_state().app->emit(event, payload);
}

// A close request hides the window and is refused, so the page and its
// state stay alive; the page hears of it to write pending settings.
gboolean handle_window_event(GtkWidget*, GdkEvent*, gpointer) {
  emit(kCloseRequestedEvent, nullptr);
  hide_main_window();
  // TRUE stops GTK's default handling, so the window is not destroyed.
  return TRUE;
}

gboolean window_state_changed(GtkWidget*, GdkEventWindowState* event, gpointer) {
  main_state().state = event->new_window_state;
  return FALSE;
}

gboolean configured(GtkWidget*, GdkEventConfigure* event, gpointer) {
  MainWindowState& state = main_state();
  // The size starts at zero, so the first configure event with a real size is sent; later ones are
  // sent only when width or height changed, not for a move alone.
  if (event->width != state.width || event->height != state.height) {
    state.width = event->width;
    state.height = event->height;
    emit(kResizedEvent, Json{{"width", event->width}, {"height", event->height}});
  }
  return FALSE;
}

// There is no application menu on this desktop: Ctrl+Q quits and Ctrl+W is a
// close request, as the menu's items would be.
gboolean key_pressed(GtkWidget* widget, GdkEventKey* event, gpointer) {
  const auto modifiers = event->state & gtk_accelerator_get_default_mod_mask();
  // Only Control by itself counts: with the default mask, Ctrl+Shift+Q gives Control|Shift and is
  // passed on.
  if (modifiers != GDK_CONTROL_MASK) return FALSE;
  // Lower-casing makes the Q that Caps Lock produces match as q.
  const guint key = gdk_keyval_to_lower(event->keyval);
  if (key == GDK_KEY_q) {
    request_exit(0);
    return TRUE;
  }
  if (key == GDK_KEY_w) return handle_window_event(widget, reinterpret_cast<GdkEvent*>(event), nullptr);
  return FALSE;
}

void forget_window(GtkWidget*, gpointer) { main_state().window = nullptr; }

gboolean show_on_main_thread(gpointer) {
  show_main_window();
  return G_SOURCE_REMOVE;
}

}  // namespace

void manage_main_window(GtkWindow* window, AppHandle& app) {
  main_state().window = window;
  main_state().app = &app;
  g_signal_connect(window, "delete-event", G_CALLBACK(handle_window_event), nullptr);
  g_signal_connect(window, "window-state-event", G_CALLBACK(window_state_changed), nullptr);
  g_signal_connect(window, "configure-event", G_CALLBACK(configured), nullptr);
  g_signal_connect(window, "key-press-event", G_CALLBACK(key_pressed), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(forget_window), nullptr);
}

GtkWindow* find_main_window() { return main_state().window; }

void show_main_window() {
  GtkWindow* window = find_main_window();
  if (window == nullptr) return;
  gtk_widget_show(GTK_WIDGET(window));
  gtk_window_present(window);
  gtk_window_deiconify(window);
}

void hide_main_window() {
  if (GtkWindow* window = find_main_window()) gtk_widget_hide(GTK_WIDGET(window));
}

bool is_main_window_visible() {
  GtkWindow* window = find_main_window();
  if (window == nullptr || !gtk_widget_get_mapped(GTK_WIDGET(window))) return false;
  // A mapped window that is minimised still counts as hidden, so toggling it shows it again.
  return (main_state().state & GDK_WINDOW_STATE_ICONIFIED) == 0;
}

bool is_main_window_fullscreen() { return (main_state().state & GDK_WINDOW_STATE_FULLSCREEN) != 0; }

void toggle_main_window() {
  if (find_main_window() == nullptr) return;
  if (is_main_window_visible()) {
    hide_main_window();
  } else {
    show_main_window();
  }
}

void handle_tray_menu_event(std::string_view item_id) {
  if (item_id == "open") {
    show_main_window();
  } else if (item_id == "setup_day") {
    show_main_window();
    emit(kDailySetupEvent, nullptr);
  } else if (item_id == "quit") {
    request_exit(0);
  }
}

void handle_tray_click() { toggle_main_window(); }

void handle_global_shortcut() { toggle_main_window(); }

// The callback runs on the default main context and runs once there, since show_on_main_thread
// returns G_SOURCE_REMOVE.
void handle_second_instance() { g_main_context_invoke(nullptr, show_on_main_thread, nullptr); }

}  // namespace pelmora::shell
