/*
 * Connects the webview's drag-data-received and drag-drop signals to per-drag state stored on the
 * GdkDragContext. The data can arrive either before or after the drop, so both handlers call
 * announce. announce acts only after the drop has happened and paths are known, and only once per
 * drag. It then grants each path in RunAllowances and emits kDragDropEvent with the paths and the
 * drop position.
 */
#include "lib/shell/drop_events.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pelmora::shell {
namespace {

// One instance is shared by both signal handlers, for every drag over the view.
struct DropWatch {
  AppHandle* app;
  services::RunAllowances* allowances;
};

// What one drag carries, kept on its drag context: the webview may fetch the
// data while the pointer moves or only once it is dropped.
struct DragState {
  std::vector<std::string> paths;
  // dropping records that the drop signal was seen, and announced keeps the event to one emission
  // per drag.
  bool dropping = false;
  bool announced = false;
  int x = 0;
  int y = 0;
};

constexpr const char* kStateKey = "pelmora-drag-state";

// The state is created on the first signal seen for a context and freed together with that
// context.
DragState& state_of(GdkDragContext* context) {
  auto* state = static_cast<DragState*>(g_object_get_data(G_OBJECT(context), kStateKey));
  if (state == nullptr) {
    state = new DragState();
    g_object_set_data_full(G_OBJECT(context), kStateKey, state,
                           [](gpointer raw) { delete static_cast<DragState*>(raw); });
  }
  return *state;
}

void announce(DragState& state, const DropWatch& watch) {
  // If the data arrives while the pointer is still moving, this waits because dropping is false;
  // the later drop then announces using the stored paths.
  if (state.announced || !state.dropping || state.paths.empty()) return;
  state.announced = true;
  for (const auto& path : state.paths) {
    std::error_code error;
    // The error_code form keeps a path that cannot be examined from throwing; such a path is
    // granted as a file.
    if (std::filesystem::is_directory(path, error)) {
      watch.allowances->add_folder(path, true);
    } else {
      watch.allowances->add_file(path);
    }
  }
  watch.app->emit(kDragDropEvent, Json{{"paths", state.paths}, {"position", {{"x", state.x}, {"y", state.y}}}});
}

void data_received(GtkWidget*, GdkDragContext* context, gint x, gint y, GtkSelectionData* data, guint, guint,
                   gpointer raw) {
  DragState& state = state_of(context);
  gchar** uris = gtk_selection_data_get_uris(data);
  // A drag with no URI list, such as dragged text, leaves the state untouched, so nothing is
  // announced.
  if (uris == nullptr) return;
  state.paths.clear();
  for (gchar** uri = uris; *uri != nullptr; ++uri) {
    // A URI that is not a local file, such as an http link, yields null and is skipped; a drag
    // carrying only such URIs never announces, because its path list stays empty.
    gchar* path = g_filename_from_uri(*uri, nullptr, nullptr);
    if (path != nullptr) state.paths.emplace_back(path);
    g_free(path);
  }
  g_strfreev(uris);
  // Once the drop has happened, its own position is kept and later data does not overwrite it.
  if (!state.dropping) {
    state.x = x;
    state.y = y;
  }
  announce(state, *static_cast<DropWatch*>(raw));
}

gboolean dropped(GtkWidget*, GdkDragContext* context, gint x, gint y, guint, gpointer raw) {
  DragState& state = state_of(context);
  state.dropping = true;
  state.x = x;
  state.y = y;
  announce(state, *static_cast<DropWatch*>(raw));
  return FALSE;  // the webview handles the drop as well
}

}  // namespace

void watch_drops(WebKitWebView* view, AppHandle& app, services::RunAllowances& allowances) {
  auto* watch = new DropWatch{&app, &allowances};  // lives as long as the window
  g_signal_connect(view, "drag-data-received", G_CALLBACK(data_received), watch);
  g_signal_connect(view, "drag-drop", G_CALLBACK(dropped), watch);
}

}  // namespace pelmora::shell
