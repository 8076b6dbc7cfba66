/*
 * Each command first checks that a Secret Service owns its bus name, then checks the field against
 * kSecretFields. Only after that does it read, write or remove the item whose account is the field
 * under kSettingsService. Answers are the text or null, and failures are sentences. The
 * store-taking functions are what the tests drive with an in-memory store.
 */
#include "lib/keychain/keychain_commands.h"

#include <algorithm>

#include "lib/keychain/settings_secrets.h"

namespace pelmora::keychain {
namespace {

Status check_field(const std::string& field) {
  // The match is exact, so "apiKey " or "APIKEY" is refused.
  if (std::find(kSecretFields.begin(), kSecretFields.end(), field) != kSecretFields.end()) return ok_status();
  return fail("\"" + field +
              "\" is not a secret setting; the keychain keeps only apiKey, openaiApiKey, "
              "tavilyApiKey and deviceToken");
}

Result<Json> from_status(const Status& status) {
  if (!status) return fail("the keychain could not be reached: " + status.error());
  // Success carries JSON null, the answer of every write and delete.
  return Json(nullptr);
}

}  // namespace

Result<Json> read_secret_setting(SecretStore& store, const std::string& field) {
  const Status allowed = check_field(field);
  if (!allowed) return allowed.failure();
  auto value = store.get(kSettingsService, field);
  if (!value) return fail("the keychain could not be reached: " + value.error());
  // The outer result is the store call and the inner optional is the item; no item reads as null.
  if (!*value) return Json(nullptr);
  return Json(**value);
}

Result<Json> write_secret_setting(SecretStore& store, const std::string& field, const std::string& value) {
  const Status allowed = check_field(field);
  if (!allowed) return allowed.failure();
  // An empty value removes the item instead of storing empty text.
  if (value.empty()) return from_status(store.remove(kSettingsService, field));
  return from_status(store.set(kSettingsService, field, value));
}

Result<Json> delete_secret_setting(SecretStore& store, const std::string& field) {
  const Status allowed = check_field(field);
  if (!allowed) return allowed.failure();
  return from_status(store.remove(kSettingsService, field));
}

// Asking a Secret Service that is not running would start a keyring daemon
// that cannot unlock without a prompt, so the commands look first.
Result<SecretStore*> reachable_store() {
  // Reachability is tested before the field, so with no Secret Service even an unknown field gets
  // this sentence.
  if (!secret_service_reachable()) return fail("the system keychain is not available (no Secret Service is running)");
  return &system_secret_store();
}

Result<Json> keychain_get(const std::string& field) {
  auto store = reachable_store();
  if (!store) return store.failure();
  return read_secret_setting(**store, field);
}

Result<Json> keychain_set(const std::string& field, const std::string& value) {
  auto store = reachable_store();
  if (!store) return store.failure();
  return write_secret_setting(**store, field, value);
}

Result<Json> keychain_delete(const std::string& field) {
  auto store = reachable_store();
  if (!store) return store.failure();
  return delete_secret_setting(**store, field);
}

}  // namespace pelmora::keychain
