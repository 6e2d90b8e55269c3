// The device screen as a PNG file, encoded in memory and written as an output file, so that a
// failed write never takes the old file with it.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/base/output_file.h"
#include "platform/drawing/screen.h"

namespace platform {

bool WriteScreenshot(const char* path, char* problem, std::size_t capacity) {
  char ignored[160];
  if (problem == nullptr) {
    problem = ignored;
    capacity = sizeof ignored;
  }
  const Framebuffer& screen = DeviceFramebuffer();
  if (path == nullptr || screen.pixels == nullptr || screen.width <= 0 || screen.height <= 0) {
    std::snprintf(problem, capacity, "there is no screen");
    return false;
  }
  std::vector<png_byte> rgb(static_cast<std::size_t>(screen.width) * screen.height * 3);
  for (std::size_t i = 0; i < static_cast<std::size_t>(screen.width) * screen.height; ++i) {
    const std::uint32_t pixel = screen.pixels[i];
    rgb[3 * i] = static_cast<png_byte>(pixel >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(pixel >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(pixel);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(screen.width);
  image.height = static_cast<png_uint_32>(screen.height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) == 0) {
    std::snprintf(problem, capacity, "cannot encode the PNG");
    png_image_free(&image);
    return false;
  }
  std::vector<png_byte> encoded(size);
  const bool made =
      png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  if (!made) {
    std::snprintf(problem, capacity, "cannot encode the PNG");
    return false;
  }
  return WriteWholeOutputFile(path, encoded.data(), size, problem, capacity);
}

}  // namespace platform
