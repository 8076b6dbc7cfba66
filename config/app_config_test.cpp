/*
 * Checks the values build_app_config produces, which strings parse_semantic_version accepts, and
 * how parsed versions order.
 */
#include "config/app_config.h"

#include <gtest/gtest.h>

namespace pelmora::config {
namespace {

TEST(AppConfig, DescribesOneWindowAndOneUpdaterEndpoint) {
  const AppConfig table = build_app_config();
  EXPECT_EQ(table.identifier, "com.brakwin.pelmora");
  ASSERT_EQ(table.windows.size(), 1u);
  const WindowConfig& window = table.windows.front();
  EXPECT_EQ(window.label, "main");
  EXPECT_EQ(window.width, 1200);
  EXPECT_EQ(window.height, 800);
  EXPECT_EQ(window.min_width, 900);
  EXPECT_EQ(window.min_height, 600);
  ASSERT_EQ(table.services.size(), 1u);
  const Json& updater = table.services.at("updater");
  ASSERT_EQ(updater["endpoints"].size(), 1u);
  EXPECT_TRUE(updater["pubkey"].is_string());
  EXPECT_EQ(table.package.version, (SemanticVersion{0, 2, 15}));
}

TEST(SemanticVersion, ParsesOnlyPlainTriples) {
  EXPECT_EQ(parse_semantic_version("0.2.15"), (SemanticVersion{0, 2, 15}));
  EXPECT_EQ(parse_semantic_version("10.0.0"), (SemanticVersion{10, 0, 0}));
  // Each string breaks one rule: too few or too many parts, a suffix, a leading zero, an empty
  // part, a leading letter or a non-digit.
  for (const char* bad : {"", "1", "1.2", "1.2.3.4", "1.2.3-beta", "01.2.3", "1..3", "v1.2.3", "1.2.x"}) {
    EXPECT_FALSE(parse_semantic_version(bad).has_value()) << bad;
  }
  // The defaulted comparison orders by major, then minor, then patch as numbers, so minor 2 sorts
  // before minor 10, unlike a string comparison.
  EXPECT_LT(*parse_semantic_version("0.2.15"), *parse_semantic_version("0.10.0"));
}

}  // namespace
}  // namespace pelmora::config
