#pragma once
// The update manifest on the download host:
//   {"version": "0.2.16", "notes": "…", "published": "2025-01-01T00:00:00Z",
//    "artefacts": [{"platform": "linux-x86_64", "url": "https://…",
//                   "signature": "<Base64 of the minisign signature file>"}]}
// Each artefact is the new executable itself, signed with the updater's key.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/semantic_version.h"
#include "core/result.h"

namespace pelmora::updater {

struct ManifestArtefact {
  std::string platform;
  std::string url;
  std::string signature;
};

struct UpdateManifest {
  std::string version;
  std::string notes;
  std::string published;
  std::vector<ManifestArtefact> artefacts;
};

struct OfferedUpdate {
  std::string version;
  std::string notes;
  std::string published;
  ManifestArtefact artefact;
};

Result<UpdateManifest> parse_update_manifest(std::string_view text);

// "linux-x86_64", "linux-aarch64": the artefact this build installs.
std::string this_platform();

// The update the manifest offers over the running version: nothing when it
// is not newer, a failure when it is newer but has nothing for the platform.
Result<std::optional<OfferedUpdate>> choose_update(const UpdateManifest& manifest,
                                                   const config::SemanticVersion& running, std::string_view platform);

}  // namespace pelmora::updater
