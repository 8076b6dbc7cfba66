#pragma once
// The default window icon: 32 x 32 RGBA pixels, rows from the top, built into
// the executable and used in place.
#include <array>
#include <cstdint>

namespace pelmora::assets {

inline constexpr int kWindowIconSize = 32;
const std::array<std::uint8_t, 4096>& window_icon_rgba();

}  // namespace pelmora::assets
