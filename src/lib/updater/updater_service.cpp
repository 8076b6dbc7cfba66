/*
 * Implements the updater service. check fetches a manifest from the configured endpoints, picks a
 * newer artefact for this platform and stores it as an UpdateHandle in the shared resource table
 * under a numeric rid. download fetches that artefact, verifies its minisign signature with the
 * configured key and keeps the verified bytes in the handle. install writes those bytes over the
 * running executable, so the three must run in that order. handle runs each command on the task
 * pool and answers through the respond callback.
 */
#include "lib/updater/updater_service.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

#include "config/build_settings.h"
#include "lib/services/service_args.h"
#include "lib/updater/install_executable.h"
#include "lib/updater/minisign.h"
#include "lib/updater/update_address.h"
#include "lib/updater/update_manifest.h"

namespace pelmora::updater {
namespace {

// One found update: what the manifest offered and, once downloaded and
// verified, the artefact's bytes.
class UpdateHandle final : public services::Resource {
 public:
  // The offer is fixed at construction and never changed, so it is read without the mutex; only
  // the bytes are guarded.
  explicit UpdateHandle(OfferedUpdate offer) : offer(std::move(offer)) {}
  const OfferedUpdate offer;

  // Replaces any bytes kept before, so a second download of the same rid overwrites the first;
  // locked because download and install tasks may touch one handle from different pool threads.
  void keep(std::vector<std::uint8_t> verified) {
    std::lock_guard lock(mutex_);
    bytes_ = std::move(verified);
  }
  // Returns a copy so the caller keeps using the bytes after the lock is released; an empty
  // optional means nothing verified yet.
  std::optional<std::vector<std::uint8_t>> bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<std::vector<std::uint8_t>> bytes_;
};

// Unset and set-to-empty both count as absent, so an empty variable cannot clear a value:
// PELMORA_TEST_UPDATER_PUBKEY="" keeps the configured key.
std::string from_env_or(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::string(value) : std::move(fallback);
}

// A GET of an address the updater accepts, answering the body of a 200.
Result<std::string> fetch(const std::string& url, const http::Timeouts& timeouts, const std::string& what) {
  // Checked before any connection, so a refused address costs no request.
  if (!is_acceptable_update_url(url)) return fail("the " + what + " address " + url + " is not an HTTPS address");
  const http::Client client(timeouts);
  auto response = client.send(http::Request{"GET", url, {}, {}});
  if (!response) return response.failure();
  // Any other status, even another 2xx, is a failure naming the status and its reason phrase, as
  // in "the update manifest at … answered HTTP 404 Not Found".
  if (response->status != 200) {
    return fail("the " + what + " at " + url + " answered HTTP " + std::to_string(response->status) + " " +
                std::string(http::reason_phrase(response->status)));
  }
  return std::move(response->body);
}

}  // namespace

UpdaterSettings updater_settings(const config::AppConfig& config) {
  UpdaterSettings settings;
  auto section = config.services.find("updater");
  if (section != config.services.end()) {
    // A missing "endpoints" key gives no endpoints; entries that are not strings are skipped
    // without error.
    for (const auto& endpoint : section->second.value("endpoints", Json::array())) {
      if (endpoint.is_string()) settings.endpoints.push_back(endpoint.get<std::string>());
    }
    settings.public_key = section->second.value("pubkey", std::string());
  }
  // In builds with test hooks, a non-empty PELMORA_TEST_UPDATE_ENDPOINT replaces the whole
  // endpoint list rather than adding to it.
  if (config::kTestHooks) {
    const std::string endpoint = from_env_or("PELMORA_TEST_UPDATE_ENDPOINT", "");
    if (!endpoint.empty()) settings.endpoints = {endpoint};
    settings.public_key = from_env_or("PELMORA_TEST_UPDATER_PUBKEY", settings.public_key);
  }
  settings.running_version = config.version;
  settings.platform = this_platform();
  // If the executable cannot be located the path stays empty; install then fails instead of
  // settings construction.
  if (auto executable = current_executable()) settings.executable = *executable;
  return settings;
}

Result<Json> UpdaterService::check() const {
  // These three checks run before any network request.
  if (settings_.public_key.empty()) return fail("this build of Pelmora has no key to verify updates with");
  const auto running = config::parse_semantic_version(settings_.running_version);
  if (!running) return fail("the running version \"" + settings_.running_version + "\" is not a version number");
  if (settings_.endpoints.empty()) return fail("this build of Pelmora has no update address");

  // The first endpoint that answers a valid manifest decides.
  std::string failures;
  // Only fetch failures move on to the next endpoint; a manifest that arrives but fails to parse,
  // or offers nothing for this platform, ends the check at once without trying later endpoints.
  for (const auto& endpoint : settings_.endpoints) {
    auto text = fetch(endpoint, settings_.timeouts, "update manifest");
    if (!text) {
      failures += (failures.empty() ? "" : "; ") + text.error();
      continue;
    }
    auto manifest = parse_update_manifest(*text);
    if (!manifest) return manifest.failure();
    auto offer = choose_update(*manifest, *running, settings_.platform);
    if (!offer) return offer.failure();
    // Nothing newer: null, and no handle is created.
    if (!*offer) return Json(nullptr);
    const OfferedUpdate& update = **offer;
    Json answer = {{"version", update.version},
                   {"currentVersion", settings_.running_version},
                   {"date", update.published.empty() ? Json(nullptr) : Json(update.published)},
                   {"body", update.notes.empty() ? Json(nullptr) : Json(update.notes)}};
    // Every successful check adds a new handle, so repeated checks give different rids for the
    // same offer.
    const std::uint64_t rid = resources_.add(std::make_shared<UpdateHandle>(update));
    Json with_id = {{"rid", rid}};
    with_id.update(answer);
    return with_id;
  }
  // Reached only when every endpoint's fetch failed; the messages are joined with "; " in endpoint
  // order.
  return fail(failures);
}

Result<Json> UpdaterService::download(std::uint64_t rid) const {
  auto handle = resources_.get<UpdateHandle>(rid);
  if (!handle) return fail(services::invalid_resource_message(rid));
  // The key and signature are parsed before the download, so an unusable one costs no transfer.
  auto key = parse_public_key(settings_.public_key);
  if (!key) return fail("the updater's public key is unusable: " + key.error());
  auto signature = parse_signature(handle->offer.artefact.signature);
  if (!signature) return fail("the update's signature is unusable: " + signature.error());

  auto body = fetch(handle->offer.artefact.url, settings_.timeouts, "update " + handle->offer.version);
  if (!body) return body.failure();
  std::vector<std::uint8_t> bytes(body->begin(), body->end());
  // Bytes are kept only after verification succeeds; on failure the handle keeps whatever it held
  // and nothing touches the disk.
  const Status verified = verify_signature(*key, *signature, bytes);
  if (!verified) return verified.failure();
  handle->keep(std::move(bytes));
  return Json(nullptr);
}

Result<Json> UpdaterService::install(std::uint64_t rid) const {
  auto handle = resources_.get<UpdateHandle>(rid);
  if (!handle) return fail(services::invalid_resource_message(rid));
  const auto bytes = handle->bytes();
  if (!bytes) return fail("the update " + handle->offer.version + " has not been downloaded");
  if (settings_.executable.empty()) return fail("the running executable could not be found");
  const Status installed = install_executable(settings_.executable, *bytes);
  if (!installed) return installed.failure();
  return Json(nullptr);
}

bool UpdaterService::handle(services::ServiceCall call, services::Respond respond) {
  // False lets the caller route other commands elsewhere; true means respond will be called later
  // from a pool thread.
  if (call.command != "check" && call.command != "download" && call.command != "install") return false;
  // The call moves into a shared_ptr so the task owns it after handle returns.
  auto shared = std::make_shared<services::ServiceCall>(std::move(call));
  // The task captures this, so the service must outlive every task it has queued.
  pool_.spawn([this, shared, respond = std::move(respond)] {
    if (shared->command == "check") {
      respond(check());
      return;
    }
    const services::ServiceArgs args(shared->command, shared->args);
    // download and install both need an unsigned "rid"; a missing or invalid one is answered with
    // the argument reader's failure and no handle is looked up.
    auto rid = args.unsigned_number("rid");
    if (!rid) {
      respond(rid.failure());
    } else {
      respond(shared->command == "download" ? download(*rid) : install(*rid));
    }
  });
  return true;
}

}  // namespace pelmora::updater
