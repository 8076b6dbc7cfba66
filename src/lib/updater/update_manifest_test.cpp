/*
 * Tests choosing an update from a parsed manifest, refusing malformed manifest text, and which
 * update addresses are accepted. A helper builds a manifest whose only artefact is for
 * linux-x86_64 around a given version string. Table-driven cases then compare choose_update
 * against a running 0.2.15: a newer version gives an offer and an equal or older one gives none. A
 * platform with no artefact, or a version that is not a number, gives a specific failure sentence.
 */
#include "lib/updater/update_manifest.h"

#include <gtest/gtest.h>

#include "lib/updater/update_address.h"

namespace pelmora::updater {
namespace {

// The version every ChooseUpdate case compares against; 0.2.9 counting as older shows components
// compare as numbers, not as text.
constexpr config::SemanticVersion kRunning{0, 2, 15};

// The single linux-x86_64 artefact means any other platform finds nothing to offer even when the
// version is newer.
UpdateManifest manifest(const std::string& version) {
  auto parsed = parse_update_manifest(R"({"version":")" + version + R"(","notes":"Fixes","published":"2025-01-01",
    "artefacts":[{"platform":"linux-x86_64","url":"https://h/a","signature":"s"}]})");
  EXPECT_TRUE(parsed.ok()) << parsed.error();
  return *parsed;
}

TEST(ChooseUpdate, OffersOnlyANewerVersionForThisPlatform) {
  struct Case {
    const char* version;
    const char* platform;
    const char* outcome;  // "offer", "none" or the failure sentence
  };
  for (const Case& c : {
           Case{"0.2.16", "linux-x86_64", "offer"},
           Case{"1.0.0", "linux-x86_64", "offer"},
           Case{"0.2.15", "linux-x86_64", "none"},
           Case{"0.2.9", "linux-x86_64", "none"},
           Case{"0.3.0", "linux-aarch64", "the update manifest offers 0.3.0 but nothing for linux-aarch64"},
           Case{"v0.3.0", "linux-x86_64", "the update manifest's version \"v0.3.0\" is not a version number"},
       }) {
    const auto chosen = choose_update(manifest(c.version), kRunning, c.platform);
    const std::string outcome = c.outcome;
    if (outcome == "offer") {
      ASSERT_TRUE(chosen.ok() && chosen->has_value()) << c.version;
      EXPECT_EQ((*chosen)->artefact.url, "https://h/a");
      EXPECT_EQ((*chosen)->notes, "Fixes");
    } else if (outcome == "none") {
      ASSERT_TRUE(chosen.ok()) << chosen.error();
      EXPECT_FALSE(chosen->has_value()) << c.version;
    } else {
      ASSERT_FALSE(chosen.ok()) << c.version;
      EXPECT_EQ(chosen.error(), outcome);
    }
  }
}

TEST(ParseUpdateManifest, RefusesMalformedManifests) {
  // Each text must fail to parse: empty text, a top-level array, no version, no artefacts, an
  // artefact without a signature, and a numeric version.
  for (const char* text : {"", "[]", R"({"artefacts":[]})", R"({"version":"1.0.0"})",
                           R"({"version":"1.0.0","artefacts":[{"platform":"linux-x86_64","url":"https://h"}]})",
                           R"({"version":1,"artefacts":[]})"}) {
    EXPECT_FALSE(parse_update_manifest(text).ok()) << text;
  }
}

TEST(UpdateAddress, OnlyHttpsOrTheLoopbackHost) {
  struct Case {
    const char* url;
    bool accepted;
  };
  for (const Case& c :
       {Case{"https://downloads.example.com/updater.json", true}, Case{"http://127.0.0.1:4321/updater.json", true},
        Case{"http://localhost/x", true}, Case{"http://downloads.example.com/updater.json", false},
        Case{"http://127.0.0.1:80@example.com/updater.json", false}, Case{"http://127.0.0.1.example.com/x", false},
        Case{"file:///etc/passwd", false}, Case{"ftp://127.0.0.1/x", false}, Case{"not a url", false}}) {
    EXPECT_EQ(is_acceptable_update_url(c.url), c.accepted) << c.url;
  }
}

}  // namespace
}  // namespace pelmora::updater
