// The device screen as a PNG file.
#include <png.h>

#include <cstring>
#include <vector>

#include "platform/drawing/screen.h"

namespace platform {

bool WriteScreenshot(const char* path) {
  const Framebuffer& screen = DeviceFramebuffer();
  if (path == nullptr || screen.pixels == nullptr || screen.width <= 0 || screen.height <= 0) {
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
  const bool written = png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace platform
