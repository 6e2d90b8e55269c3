// A PNG file read back as 0xRRGGBB pixels, to compare a written screen with the one drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tanvorell::support {

struct Picture {
  int width = 0;
  int height = 0;
  bool colour = false;  // as the file stores it, before the conversion to RGB
  bool alpha = false;
  std::vector<std::uint32_t> pixels;  // row by row from the top left; empty when unreadable

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture in the file; one without pixels when it cannot be read as a PNG.
Picture ReadPng(const std::string& path);

}  // namespace tanvorell::support
