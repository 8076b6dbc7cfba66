#include "lib/keychain/secret_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pelmora::keychain {
namespace {

// Items carry the two attributes that address them; the schema name keeps
// them apart from other programs' items with the same attribute names.
const SecretSchema* schema() {
  static const SecretSchema kSchema = {
      "com.pelmora.Secret",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
  };
  return &kSchema;
}

Failure take_error(GError* error) {
  std::string message = error->message != nullptr ? error->message : "the keychain failed";
  g_error_free(error);
  return fail(std::move(message));
}

}  // namespace

Result<std::optional<std::string>> SecretServiceStore::get(std::string_view service, std::string_view account) {
  const std::string service_text(service), account_text(account);
  GError* error = nullptr;
  // The non-pageable copy is wiped by the library when it is freed.
  gchar* value = secret_password_lookup_nonpageable_sync(schema(), nullptr, &error, "service", service_text.c_str(),
                                                         "account", account_text.c_str(), nullptr);
  if (error != nullptr) return take_error(error);
  if (value == nullptr) return std::optional<std::string>();
  std::optional<std::string> text(value);
  secret_password_free(value);
  return text;
}

Status SecretServiceStore::set(std::string_view service, std::string_view account, std::string_view value) {
  const std::string service_text(service), account_text(account), value_text(value);
  const std::string label = service_text + " " + account_text;
  GError* error = nullptr;
  secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value_text.c_str(), nullptr, &error,
                             "service", service_text.c_str(), "account", account_text.c_str(), nullptr);
  if (error != nullptr) return take_error(error);
  return ok_status();
}

Status SecretServiceStore::remove(std::string_view service, std::string_view account) {
  const std::string service_text(service), account_text(account);
  GError* error = nullptr;
  // FALSE without an error means there was nothing to delete.
  secret_password_clear_sync(schema(), nullptr, &error, "service", service_text.c_str(), "account",
                             account_text.c_str(), nullptr);
  if (error != nullptr) return take_error(error);
  return ok_status();
}

SecretStore& system_secret_store() {
  static SecretServiceStore store;
  return store;
}

bool secret_service_reachable() {
  // Without a known bus address the library would launch a bus of its own.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime_dir = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  const bool has_address = address != nullptr && *address != '\0';
  const bool has_socket = runtime_dir != nullptr && *runtime_dir != '\0' &&
                          std::filesystem::exists(std::filesystem::path(runtime_dir) / "bus", ignored);
  if (!has_address && !has_socket) return false;

  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    g_clear_error(&error);
    return false;
  }
  // Asks who owns the name rather than calling it, which would activate a
  // keyring daemon that cannot unlock without a prompt.
  GVariant* reply =
      g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"),
                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
  gboolean owned = FALSE;
  if (reply != nullptr) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_clear_error(&error);
  g_object_unref(bus);
  return owned == TRUE;
}

}  // namespace pelmora::keychain
