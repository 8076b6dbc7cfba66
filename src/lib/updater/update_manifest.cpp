/*
 * Parses the update manifest JSON into plain structs, requiring a version, and a platform, url and
 * signature for each artefact. It then decides whether the manifest offers this build a newer
 * version. Text fields are read through one helper that treats missing and null alike and rejects
 * any other non-text value. The platform used for matching comes from the compiler's target
 * architecture.
 */
#include "lib/updater/update_manifest.h"

#include "core/json.h"

namespace pelmora::updater {
namespace {

Result<std::string> text_field(const Json& object, const char* key, bool required) {
  auto found = object.find(key);
  // Missing and null both mean absent: a required field fails, while an optional one becomes the
  // empty string.
  if (found == object.end() || found->is_null()) {
    if (required) return fail(std::string("the update manifest has no \"") + key + "\"");
    return std::string();
  }
  if (!found->is_string()) return fail(std::string("the update manifest's \"") + key + "\" is not a text");
  return found->get<std::string>();
}

}  // namespace

Result<UpdateManifest> parse_update_manifest(std::string_view text) {
  // Parsing without exceptions yields a discarded value on bad JSON, which is not an object and so
  // fails below.
  const Json document = Json::parse(text, nullptr, false);
  if (!document.is_object()) return fail("the update manifest is not a JSON object");
  UpdateManifest manifest;
  auto version = text_field(document, "version", true);
  if (!version) return version.failure();
  manifest.version = *version;
  auto notes = text_field(document, "notes", false);
  if (!notes) return notes.failure();
  manifest.notes = *notes;
  auto published = text_field(document, "published", false);
  if (!published) return published.failure();
  manifest.published = *published;
  auto artefacts = document.find("artefacts");
  // An empty array is accepted; choose_update then fails when the version is newer.
  if (artefacts == document.end() || !artefacts->is_array()) return fail("the update manifest lists no artefacts");
  for (const auto& entry : *artefacts) {
    if (!entry.is_object()) return fail("an artefact of the update manifest is not an object");
    ManifestArtefact artefact;
    for (auto [key, target] : {std::pair{"platform", &artefact.platform}, std::pair{"url", &artefact.url},
                               std::pair{"signature", &artefact.signature}}) {
      auto value = text_field(entry, key, true);
      if (!value) return value.failure();
      *target = *value;
    }
    manifest.artefacts.push_back(std::move(artefact));
  }
  return manifest;
}

std::string this_platform() {
#if defined(__x86_64__)
  return "linux-x86_64";
#elif defined(__aarch64__)
  return "linux-aarch64";
#else
  return "linux-unknown";
#endif
}

Result<std::optional<OfferedUpdate>> choose_update(const UpdateManifest& manifest,
                                                   const config::SemanticVersion& running, std::string_view platform) {
  const auto offered = config::parse_semantic_version(manifest.version);
  if (!offered) return fail("the update manifest's version \"" + manifest.version + "\" is not a version number");
  // Equal versions are not offered: running 0.2.16 against manifest 0.2.16 returns nothing, while
  // running 0.2.15 goes on to the artefacts.
  if (!(*offered > running)) return std::optional<OfferedUpdate>();
  for (const auto& artefact : manifest.artefacts) {
    // When several artefacts list the platform, the first one wins.
    if (artefact.platform == platform) {
      return std::optional<OfferedUpdate>(
          OfferedUpdate{manifest.version, manifest.notes, manifest.published, artefact});
    }
  }
  return fail("the update manifest offers " + manifest.version + " but nothing for " + std::string(platform));
}

}  // namespace pelmora::updater
