/*
 * Builds small Brotli tables in memory and checks serve_asset's key mapping, content types and
 * index fallback. It also checks that a truncated stream decodes to nothing, and the window icon's
 * size and sample pixels.
 */
#include "assets/asset_serving.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "assets/window_icon.h"

namespace pelmora::assets {
namespace {

std::vector<unsigned char> compress(const std::string& text) {
  // The buffer starts at Brotli's worst-case size and is cut to the byte count the encoder writes
  // back into size.
  std::size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 16;
  std::vector<unsigned char> out(size);
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const std::uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

// A small table built the way the generator builds the real one.
class TableFixture {
 public:
  explicit TableFixture(const std::map<std::string, std::string>& files, bool damage_script = false) {
    for (const auto& [key, text] : files) {
      keys_.push_back(key);
      streams_.push_back(compress(text));
    }
    // The table is built in a second pass, after keys_ and streams_ stop growing, because it holds
    // views and pointers into their elements that a reallocation would leave dangling.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      // Halving a script's stream truncates it, so decoding stops short and get returns nothing.
      if (damage_script && keys_[i].ends_with(".js")) streams_[i].resize(streams_[i].size() / 2);
      table_.push_back({keys_[i], streams_[i].data(), streams_[i].size()});
    }
  }
  // The provider's span refers to table_, so the fixture must outlive every provider it hands out.
  AssetProvider provider() const { return AssetProvider(table_); }

 private:
  std::vector<std::string> keys_;
  std::vector<std::vector<unsigned char>> streams_;
  std::vector<EmbeddedAsset> table_;
};

// std::map iterates in key order, so the fixture's table comes out sorted as the binary search
// needs.
const std::map<std::string, std::string> kFiles = {
    {"/assets/index-Ab12Cd34.css", "body{}"},
    {"/assets/index-Ab12Cd34.js", "console.log(1)"},
    {"/assets/orvel-Zz99Yy88.png", std::string("\x89PNG\r\n\x1a\n", 8)},
    {"/index.html", "<!doctype html><div id=root></div>"},
};

TEST(AssetServing, ServesEachRequestByTheRules) {
  const TableFixture fixture(kFiles);
  const AssetProvider provider = fixture.provider();
  struct Case {
    const char* request;
    const char* served_key;
    const char* content_type;
  };
  const Case cases[] = {
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"index.html", "/index.html", "text/html"},
      {"/assets/index-Ab12Cd34.js", "/assets/index-Ab12Cd34.js", "text/javascript"},
      {"/assets/index%2DAb12Cd34.js", "/assets/index-Ab12Cd34.js", "text/javascript"},
      {"/assets/index-Ab12Cd34.js?v=2#top", "/assets/index-Ab12Cd34.js", "text/javascript"},
      {"/assets/index-Ab12Cd34.css", "/assets/index-Ab12Cd34.css", "text/css"},
      {"/assets/orvel-Zz99Yy88.png", "/assets/orvel-Zz99Yy88.png", "image/png"},
      {"/settings", "/index.html", "text/html"},
      {"/missing.js", "/index.html", "text/html"},
  };
  for (const auto& c : cases) {
    const AssetResponse response = serve_asset(provider, c.request);
    EXPECT_EQ(response.status, 200) << c.request;
    EXPECT_EQ(response.content_type, c.content_type) << c.request;
    const std::string body(response.body.begin(), response.body.end());
    EXPECT_EQ(body, kFiles.at(c.served_key)) << c.request;
  }
}

// The damaged script keeps its key, so serve_asset finds it, fails to decode it and serves the
// index as text/html.
TEST(AssetServing, DamagedStreamIsAbsentAndMissingIndexIs500) {
  const TableFixture damaged(kFiles, /*damage_script=*/true);
  EXPECT_FALSE(damaged.provider().get("/assets/index-Ab12Cd34.js").has_value());
  EXPECT_EQ(serve_asset(damaged.provider(), "/assets/index-Ab12Cd34.js").content_type, "text/html");

  const TableFixture without_index(std::map<std::string, std::string>{{"/assets/index-Ab12Cd34.js", "x"}});
  EXPECT_EQ(serve_asset(without_index.provider(), "/").status, 500);
}

TEST(WindowIcon, IsA32PixelSquareWithTransparentCorners) {
  const auto& pixels = window_icon_rgba();
  EXPECT_EQ(pixels.size(), 4096u);
  // Channel c of pixel (x, y) sits at (y * 32 + x) * 4 + c, and 4096 is 32 * 32 * 4.
  auto alpha = [&](int x, int y) { return pixels[static_cast<std::size_t>((y * 32 + x) * 4 + 3)]; };
  auto red = [&](int x, int y) { return pixels[static_cast<std::size_t>((y * 32 + x) * 4)]; };
  EXPECT_EQ(alpha(0, 0), 0);
  // (2, 2) is inside the inset square, but its corner centre is (8, 8), at squared distance 72,
  // beyond the squared radius of 36.
  EXPECT_EQ(alpha(2, 2), 0);  // the soft corner
  EXPECT_EQ(alpha(16, 28), 255);
  EXPECT_EQ(red(8, 20), 0xD6);
}

}  // namespace
}  // namespace pelmora::assets
