#include "platform/drawing/screen.h"

#include <vector>

namespace platform {

namespace {
Framebuffer framebuffer;
std::vector<std::uint32_t> pixelStore;
}  // namespace

void SetUpScreen(int width, int height) {
  pixelStore.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFF);
  framebuffer = {width, height, pixelStore.data()};
}

Framebuffer& DeviceFramebuffer() {
  return framebuffer;
}
int ScreenWidth() {
  return framebuffer.width;
}
int ScreenHeight() {
  return framebuffer.height;
}

}  // namespace platform
