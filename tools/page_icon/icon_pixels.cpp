// Writes the trainer's icon as text on standard output, for the web page's build, which scales
// it to the home-screen icons: a line "WIDTH HEIGHT", then one line per row of 0xAARRGGBB pixels
// in hexadecimal.
#include <cstdio>

#include "shell/resources.h"

int main() {
  const platform::IconResource& icon = tanvorell::iconResource;
  if (icon.pixels == nullptr || icon.width <= 0 || icon.height <= 0) {
    std::fputs("icon_pixels: the trainer has no icon\n", stderr);
    return 1;
  }
  std::printf("%d %d\n", icon.width, icon.height);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) {
      std::printf("%s%08x", x == 0 ? "" : " ",
                  static_cast<unsigned>(icon.pixels[y * icon.width + x]));
    }
    std::printf("\n");
  }
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
