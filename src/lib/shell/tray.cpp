#include "lib/shell/tray.h"

#include <libayatana-appindicator/app-indicator.h>

#include <cstdlib>
#include <span>
#include <string>

#include "config/app_identity.h"
#include "config/build_settings.h"
#include "lib/instance/private_runtime_dir.h"
#include "lib/shell/global_shortcut.h"
#include "lib/shell/tray_glyph.h"
#include "lib/shell/window_handlers.h"

namespace pelmora::shell {
namespace {

constexpr const char* kItemIdKey = "pelmora-tray-item";
constexpr const char* kTrayIconName = "pelmora-tray";
constexpr const char* kTooltip = "Orvel";

struct TrayItem {
  const char* id;
  const char* text;
};

constexpr TrayItem kOpen{"open", "Open Pelmora"};
constexpr TrayItem kSetupDay{"setup_day", "Set up my day"};
constexpr TrayItem kQuit{"quit", "Quit Pelmora"};

void item_activated(GtkMenuItem* item, gpointer) {
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kItemIdKey));
  if (id != nullptr) handle_tray_menu_event(id);
}

void tray_activated(GtkMenuItem*, gpointer) { handle_tray_click(); }

GtkWidget* menu_item(const TrayItem& entry) {
  GtkWidget* item = gtk_menu_item_new_with_label(entry.text);
  g_object_set_data(G_OBJECT(item), kItemIdKey, const_cast<char*>(entry.id));
  gtk_widget_set_sensitive(item, TRUE);
  g_signal_connect(item, "activate", G_CALLBACK(item_activated), nullptr);
  return item;
}

std::span<const std::uint8_t> glyph_bytes() {
  std::span<const std::uint8_t> bytes(kTrayGlyphPng);
  // Lets the start-up tests see how a broken tray image is reported.
  if (config::kTestHooks && std::getenv("PELMORA_TEST_BREAK_TRAY_IMAGE") != nullptr) return bytes.first(40);
  return bytes;
}

Result<GdkPixbuf*> decode_glyph() {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
  GError* error = nullptr;
  const auto bytes = glyph_bytes();
  const bool decoded = loader != nullptr && gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error) &&
                       gdk_pixbuf_loader_close(loader, &error);
  GdkPixbuf* image = decoded ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (image != nullptr) g_object_ref(image);
  const std::string reason = error != nullptr ? error->message : "no image";
  if (error != nullptr) g_error_free(error);
  if (loader != nullptr) g_object_unref(loader);
  if (image == nullptr) return fail("the tray image could not be decoded: " + reason);
  return image;
}

// The indicator takes its image from a file by name, so the decoded glyph is
// written to this user's private runtime folder.
Result<std::string> write_tray_image(GdkPixbuf* image) {
  auto folder = instance::private_runtime_dir(config::kBundleIdentifier);
  if (!folder) return folder.failure();
  const std::string file = (*folder / (std::string(kTrayIconName) + ".png")).string();
  GError* error = nullptr;
  if (!gdk_pixbuf_save(image, file.c_str(), "png", &error, nullptr)) {
    const std::string reason = error->message;
    g_error_free(error);
    return fail("the tray image could not be written: " + reason);
  }
  return folder->string();
}

}  // namespace

Status setup_tray_and_shortcut() {
  GtkWidget* open = menu_item(kOpen);
  GtkWidget* setup_day = menu_item(kSetupDay);
  GtkWidget* quit = menu_item(kQuit);

  GtkWidget* menu = gtk_menu_new();
  GtkWidget* separator = gtk_separator_menu_item_new();
  for (GtkWidget* item : {open, setup_day, separator, quit}) gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  gtk_widget_show_all(menu);

  auto image = decode_glyph();
  if (!image) return image.failure();
  auto theme_path = write_tray_image(*image);
  g_object_unref(*image);
  if (!theme_path) return theme_path.failure();

  AppIndicator* indicator =
      app_indicator_new(config::kBundleIdentifier, kTrayIconName, APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
  if (indicator == nullptr) return fail("the tray icon could not be created");
  app_indicator_set_icon_theme_path(indicator, theme_path->c_str());
  app_indicator_set_icon_full(indicator, kTrayIconName, kTooltip);
  app_indicator_set_title(indicator, kTooltip);
  app_indicator_set_menu(indicator, GTK_MENU(menu));
  // The indicator has no left-click event; its secondary activation (a
  // middle click on most panels) toggles the window instead. It activates
  // a visible menu item, and the separator is the one that no click on the
  // menu can reach.
  g_signal_connect(separator, "activate", G_CALLBACK(tray_activated), nullptr);
  app_indicator_set_secondary_activate_target(indicator, separator);
  app_indicator_set_status(indicator, APP_INDICATOR_STATUS_ACTIVE);
  // The indicator lives as long as the application: its reference is kept.

  register_global_shortcut();
  return ok_status();
}

}  // namespace pelmora::shell
