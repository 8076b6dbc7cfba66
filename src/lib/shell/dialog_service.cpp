/*
 * Opens GTK file choosers and message dialogs without blocking. Each command first reads and
 * checks all of its arguments, then shows the dialog and moves the Respond into heap state passed
 * to the dialog's "response" handler. That handler answers once, adds any chosen paths to
 * RunAllowances, and then frees both the state and the dialog. A call that fails before its dialog
 * shows returns the failure to handle, which answers it directly while respond is still unmoved.
 */
#include "lib/shell/dialog_service.h"

#include <string>
#include <vector>

#include "lib/services/service_args.h"
#include "lib/shell/window_handlers.h"

namespace pelmora::shell {
namespace {

using services::ServiceArgs;

// State for one open chooser. It is owned by chooser_answered, which deletes it, and the
// allowances it points to must outlive the dialog.
struct PendingChooser {
  services::Respond respond;
  services::RunAllowances* allowances;
  // folders and multiple hold what the chooser was actually set up for, so both are false for a
  // save.
  bool folders;
  bool multiple;
  bool recursive;
};

// An absent filter list adds no filter. For example, {name: "Text", extensions: ["txt", "md"]}
// adds the patterns *.txt and *.md, a non-string extension is skipped, and a missing name becomes
// an empty one.
Status add_filters(GtkFileChooser* chooser, const Json& filters) {
  if (filters.is_null()) return ok_status();
  if (!filters.is_array()) return fail("invalid args `filters`: expected a list of filters");
  for (const auto& filter : filters) {
    if (!filter.is_object() || !filter.contains("extensions") || !filter["extensions"].is_array()) {
      return fail("invalid args `filters`: each filter needs a list of extensions");
    }
    GtkFileFilter* gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.value("name", std::string()).c_str());
    for (const auto& extension : filter["extensions"]) {
      if (extension.is_string()) gtk_file_filter_add_pattern(gtk_filter, ("*." + extension.get<std::string>()).c_str());
    }
    gtk_file_chooser_add_filter(chooser, gtk_filter);
  }
  return ok_status();
}

std::vector<std::string> chosen_paths(GtkFileChooser* chooser) {
  std::vector<std::string> paths;
  // The list and its strings belong to the caller, so each string is freed after it is copied.
  GSList* files = gtk_file_chooser_get_filenames(chooser);
  for (GSList* file = files; file != nullptr; file = file->next) {
    paths.emplace_back(static_cast<char*>(file->data));
    g_free(file->data);
  }
  g_slist_free(files);
  return paths;
}

void chooser_answered(GtkNativeDialog* dialog, gint response, gpointer raw) {
  auto* pending = static_cast<PendingChooser*>(raw);
  Json answer = nullptr;
  // Cancelling or closing the chooser answers null and grants nothing.
  if (response == GTK_RESPONSE_ACCEPT) {
    const auto paths = chosen_paths(GTK_FILE_CHOOSER(dialog));
    for (const auto& path : paths) {
      // A chosen folder is granted with its contents, going into subfolders only when "recursive"
      // was set.
      if (pending->folders) {
        pending->allowances->add_folder(path, pending->recursive);
      } else {
        pending->allowances->add_file(path);
      }
    }
    // In multiple mode the answer is always a list; otherwise it is the first path, or null if
    // there is none.
    if (pending->multiple) {
      answer = paths;
    } else if (!paths.empty()) {
      answer = paths.front();
    }
  }
  // The answer is sent before the state that holds respond is deleted.
  pending->respond(answer);
  delete pending;
  // This releases the reference created by gtk_file_chooser_native_new.
  g_object_unref(dialog);
}

// Every response, whether OK or closing the window, answers null.
void message_answered(GtkDialog* dialog, gint, gpointer raw) {
  auto* respond = static_cast<services::Respond*>(raw);
  (*respond)(Json(nullptr));
  delete respond;
  // A message dialog is a widget, so it is destroyed rather than unreferenced.
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

GtkMessageType message_type(const std::optional<std::string>& kind) {
  // An absent or unknown kind gives an info box.
  if (kind == "warning") return GTK_MESSAGE_WARNING;
  if (kind == "error") return GTK_MESSAGE_ERROR;
  return GTK_MESSAGE_INFO;
}

}  // namespace

Result<Json> DialogService::open_chooser(const services::ServiceCall& call, services::Respond& respond, bool save) {
  const ServiceArgs args(call.command, call.args);
  // Every argument is read before any dialog exists, so a mistyped one fails without creating
  // anything and without moving respond.
  auto folders = args.flag("directory", false);
  if (!folders) return folders.failure();
  auto multiple = args.flag("multiple", false);
  if (!multiple) return multiple.failure();
  auto recursive = args.flag("recursive", false);
  if (!recursive) return recursive.failure();
  auto title = args.optional_string("title");
  if (!title) return title.failure();
  auto default_path = args.optional_string("defaultPath");
  if (!default_path) return default_path.failure();

  // Save takes priority: a save with directory set to true still opens a save dialog.
  const GtkFileChooserAction action = save       ? GTK_FILE_CHOOSER_ACTION_SAVE
                                      : *folders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                 : GTK_FILE_CHOOSER_ACTION_OPEN;
  const char* fallback_title = save ? "Save File" : *folders ? "Open Folder" : "Open File";
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(title->value_or(fallback_title).c_str(),
                                                             find_main_window(), action, nullptr, nullptr);
  auto* chooser = GTK_FILE_CHOOSER(dialog);
  const Status filtered = add_filters(chooser, args.value("filters"));
  // The dialog is released here, because no response handler has been connected yet to release it.
  if (!filtered) {
    g_object_unref(dialog);
    return filtered.failure();
  }
  gtk_file_chooser_set_select_multiple(chooser, !save && *multiple);
  if (save) gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  const std::string start = default_path->value_or("");
  // For example, "/home/u/notes/a.txt" in a save starts in /home/u/notes (only if that folder
  // exists) with "a.txt" filled in, while in an open call a path that is not a folder is ignored.
  if (!start.empty()) {
    if (g_file_test(start.c_str(), G_FILE_TEST_IS_DIR)) {
      gtk_file_chooser_set_current_folder(chooser, start.c_str());
    } else if (save) {
      gchar* folder = g_path_get_dirname(start.c_str());
      gchar* name = g_path_get_basename(start.c_str());
      if (g_file_test(folder, G_FILE_TEST_IS_DIR)) gtk_file_chooser_set_current_folder(chooser, folder);
      gtk_file_chooser_set_current_name(chooser, name);
      g_free(folder);
      g_free(name);
    }
  }
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  // respond is moved only after the last point where the call can fail, so handle never answers a
  // moved-from respond.
  auto* pending =
      new PendingChooser{std::move(respond), &allowances_, *folders && !save, !save && *multiple, *recursive};
  g_signal_connect(dialog, "response", G_CALLBACK(chooser_answered), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
  // A null result here only means the dialog started; the real answer comes from chooser_answered.
  return Json(nullptr);
}

Result<Json> DialogService::show_message(const services::ServiceCall& call, services::Respond& respond) {
  const ServiceArgs args(call.command, call.args);
  auto message = args.string("message");
  if (!message) return message.failure();
  auto title = args.optional_string("title");
  if (!title) return title.failure();
  auto kind = args.optional_string("kind");
  if (!kind) return kind.failure();
  // Passing the message through "%s" keeps any percent signs in it from being read as format
  // directives.
  GtkWidget* dialog = gtk_message_dialog_new(find_main_window(), GTK_DIALOG_DESTROY_WITH_PARENT, message_type(*kind),
                                             GTK_BUTTONS_OK, "%s", message->c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), title->value_or("Pelmora").c_str());
  // The heap copy of respond is owned and deleted by message_answered.
  g_signal_connect(dialog, "response", G_CALLBACK(message_answered), new services::Respond(std::move(respond)));
  gtk_widget_show(dialog);
  return Json(nullptr);
}

bool DialogService::handle(services::ServiceCall call, services::Respond respond) {
  Result<Json> started = Json(nullptr);
  if (call.command == "open" || call.command == "save") {
    started = open_chooser(call, respond, call.command == "save");
  } else if (call.command == "message") {
    started = show_message(call, respond);
  } else {
    return false;
  }
  // A dialog that opened answers when it closes; only a call that could not
  // open one answers here.
  if (!started) respond(started.failure());
  return true;
}

}  // namespace pelmora::shell
