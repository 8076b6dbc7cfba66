#pragma once
// The updater service of the web UI's update checker:
//   check    {}     → null when nothing newer is offered, else
//                     {rid, version, currentVersion, date, body}
//   download {rid}  → null; fetches the artefact and verifies its minisign
//                     signature against the built-in key, keeping the bytes
//                     in memory only (nothing is written before the check)
//   install  {rid}  → null; replaces the executable with the verified bytes
// The handle `rid` lives until the resources service closes it.
#include <filesystem>
#include <string>
#include <vector>

#include "config/app_config.h"
#include "core/task_pool.h"
#include "lib/http/http_client.h"
#include "lib/services/resource_table.h"
#include "lib/services/service.h"

namespace pelmora::updater {

struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string public_key;  // Base64 of the minisign public-key file
  std::string running_version;
  std::string platform;
  std::filesystem::path executable;
  http::Timeouts timeouts;
};

// The updater section of the configuration table; test builds let the
// environment point it at a loopback server and a key made by the test.
UpdaterSettings updater_settings(const config::AppConfig& config);

class UpdaterService final : public services::Service {
 public:
  UpdaterService(UpdaterSettings settings, services::ResourceTable& resources, TaskPool& pool)
      : settings_(std::move(settings)), resources_(resources), pool_(pool) {}
  bool handle(services::ServiceCall call, services::Respond respond) override;

  Result<Json> check() const;
  Result<Json> download(std::uint64_t rid) const;
  Result<Json> install(std::uint64_t rid) const;

 private:
  UpdaterSettings settings_;
  services::ResourceTable& resources_;
  TaskPool& pool_;
};

}  // namespace pelmora::updater
