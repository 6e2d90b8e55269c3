// Value types and handles shared by every service of the stand-in device.
#pragma once

#include <cstdint>

namespace platform {

// Texts of the device are UTF-16, as the phone's system keeps them.
using WideChar = char16_t;

struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;   // first column not covered
  std::int32_t bottom = 0;  // first row not covered
};

struct PixelPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// Opaque handles; only the platform looks inside.
struct Window;
struct DrawContext;
struct Brush;
struct Pen;
struct Menu;
struct Module;
struct Mutex;
struct StoreKey;
struct AcceleratorTable;

using Instance = Module*;

}  // namespace platform
