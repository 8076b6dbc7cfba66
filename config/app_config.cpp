/*
 * Fills one AppConfig from the identity constants, a single default window, the development
 * address, the icon list and one updater service entry. The built-in values are checked as they
 * are copied, and a failed check throws std::logic_error, so no partly filled table is returned.
 */
#include "config/app_config.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "config/app_identity.h"
#include "config/build_settings.h"

namespace pelmora::config {

AppConfig build_app_config() {
  AppConfig table;
  table.product_name = kProductName;
  table.version = kVersion;
  table.identifier = kBundleIdentifier;
  table.windows.push_back(WindowConfig{});

  const std::string dev_url = "http://localhost:1420/";
  if (dev_url.rfind("http://", 0) != 0) throw std::logic_error("the development URL is not absolute");
  table.dev_url = dev_url;

  table.icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png", "icons/icon.icns", "icons/icon.ico"};

  Json updater = Json::object();
  updater["endpoints"] = Json::array({kUpdateEndpoint});
  updater["pubkey"] = kUpdaterPublicKey;
  table.services.emplace("updater", std::move(updater));

  auto version = parse_semantic_version(kVersion);
  if (!version) throw std::logic_error("the built-in version does not parse");
  table.package.version = *version;
  return table;
}

}  // namespace pelmora::config
