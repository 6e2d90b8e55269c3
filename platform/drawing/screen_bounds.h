// The screens the device can set up, whatever asks for one (the command line, the page's
// address).
#pragma once

namespace platform {

inline constexpr int kDefaultScreenWidth = 176;
inline constexpr int kDefaultScreenHeight = 220;
inline constexpr int kSmallestScreenSide = 96;
inline constexpr int kLargestScreenSide = 4096;

}  // namespace platform
