#include "platform/device/device_frame.h"

#include <cstring>
#include <vector>

#include "platform/device/phone_events.h"
#include "platform/keypad/keypad.h"

namespace platform {

namespace {

int width = 0;
int screenHeight = 0;
std::vector<std::uint32_t> pixels;  // the screen's rows, then the keypad's
bool drawnLit[kKeypadKeyCount] = {};
bool shownOnce = false;

std::uint32_t* Row(int y) {
  return pixels.data() + static_cast<std::size_t>(y) * width;
}

bool KeypadChanged() {
  return !shownOnce || std::memcmp(drawnLit, LitKeypadKeys(), sizeof drawnLit) != 0;
}

}  // namespace

bool OpenDeviceFrame() {
  const Framebuffer& screen = DeviceFramebuffer();
  if (screen.pixels == nullptr || screen.width <= 0 || screen.height <= 0) return false;
  width = screen.width;
  screenHeight = screen.height;
  OpenPhoneInput(width, screenHeight);
  pixels.assign(static_cast<std::size_t>(width) * (screenHeight + kKeypadHeight), 0);
  std::memset(drawnLit, 0, sizeof drawnLit);
  shownOnce = false;
  return true;
}

void CloseDeviceFrame() {
  pixels.clear();
  pixels.shrink_to_fit();
  width = 0;
  screenHeight = 0;
  shownOnce = false;
}

FrameRows UpdateDeviceFrame(const Framebuffer& screen, bool whole) {
  FrameRows rows;
  if (pixels.empty() || screen.pixels == nullptr || screen.width != width ||
      screen.height != screenHeight) {
    return rows;
  }
  const std::size_t screenBytes = static_cast<std::size_t>(width) * screenHeight * 4;
  // Presents come after every handled message; most of them changed nothing on the screen.
  const bool screenChanged =
      !shownOnce || std::memcmp(pixels.data(), screen.pixels, screenBytes) != 0;
  const bool keypadChanged = KeypadChanged();
  if (screenChanged) std::memcpy(pixels.data(), screen.pixels, screenBytes);
  if (keypadChanged) {
    std::memcpy(drawnLit, LitKeypadKeys(), sizeof drawnLit);
    DrawKeypad(PhoneKeypadLayout(), drawnLit, Row(screenHeight), width);
  }
  shownOnce = true;
  if (whole || (screenChanged && keypadChanged)) return {0, DeviceFrameHeight()};
  if (screenChanged) return {0, screenHeight};
  if (keypadChanged) return {screenHeight, DeviceFrameHeight()};
  return rows;
}

int DeviceFrameWidth() {
  return width;
}

int DeviceFrameHeight() {
  return screenHeight + kKeypadHeight;
}

const std::uint32_t* DeviceFrameRow(int y) {
  return Row(y);
}

}  // namespace platform
