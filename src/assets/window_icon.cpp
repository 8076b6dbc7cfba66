#include "assets/window_icon.h"

namespace pelmora::assets {
namespace {

// A red square with soft corners and a yellow bookmark ribbon hanging from its
// top edge; pixels outside the square are fully transparent.
constexpr std::array<std::uint8_t, 4096> draw_icon() {
  std::array<std::uint8_t, 4096> pixels{};
  constexpr int kInset = 2;
  constexpr int kRadius = 6;
  for (int y = 0; y < kWindowIconSize; ++y) {
    for (int x = 0; x < kWindowIconSize; ++x) {
      const int left = kInset, right = kWindowIconSize - 1 - kInset;
      const int top = kInset, bottom = kWindowIconSize - 1 - kInset;
      bool inside = x >= left && x <= right && y >= top && y <= bottom;
      if (inside) {
        const int cx = x < left + kRadius ? left + kRadius : (x > right - kRadius ? right - kRadius : x);
        const int cy = y < top + kRadius ? top + kRadius : (y > bottom - kRadius ? bottom - kRadius : y);
        const int dx = x - cx, dy = y - cy;
        inside = dx * dx + dy * dy <= kRadius * kRadius;
      }
      const bool in_ribbon_column = x >= 19 && x <= 24 && y >= top && y <= 14;
      // A V-shaped notch cut into the ribbon's foot: |x - 21.5| < depth in its last three rows.
      const int depth = y - 11;
      const bool in_notch = depth > 0 && 2 * x - 43 < 2 * depth && 43 - 2 * x < 2 * depth;
      const bool ribbon = in_ribbon_column && !in_notch;
      const std::size_t at = static_cast<std::size_t>((y * kWindowIconSize + x) * 4);
      if (!inside) continue;
      if (ribbon) {
        pixels[at] = 0xF5, pixels[at + 1] = 0xC5, pixels[at + 2] = 0x18;
      } else {
        pixels[at] = 0xD6, pixels[at + 1] = 0x2E, pixels[at + 2] = 0x2E;
      }
      pixels[at + 3] = 0xFF;
    }
  }
  return pixels;
}

constexpr std::array<std::uint8_t, 4096> kIcon = draw_icon();

}  // namespace

const std::array<std::uint8_t, 4096>& window_icon_rgba() { return kIcon; }

}  // namespace pelmora::assets
