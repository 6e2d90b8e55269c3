// A small screen with one top-level window, and pictures of its client pixels as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/windows/window_state.h"

namespace platform {

inline constexpr std::uint32_t kSentinel = 0x808080;
inline constexpr std::uint32_t kPenColour = 0xFF0000;
inline constexpr std::uint32_t kBrushColour = 0x0000FF;

class DrawingTest : public ::testing::Test {
 protected:
  // The client area is the screen less 6 rows above and 6 below.
  void SetUpDevice(int width, int height) {
    SetUpScreen(width, height);
    Framebuffer& screen = DeviceFramebuffer();
    for (int i = 0; i < width * height; ++i) screen.pixels[i] = kSentinel;
    window = {};
    window.kind = WindowKind::TopLevel;
    window.client = {0, 6, width, height - 6};
    window.frame = window.client;
  }
  void SetUp() override {
    SetUpDevice(24, 36);  // client 24 x 24
    pen = CreateSolidPen({255, 0, 0});
    brush = CreateSolidBrush({0, 0, 255});
  }
  void TearDown() override {
    DeletePen(pen);
    DeleteBrush(brush);
  }

  std::uint32_t ScreenPixel(int x, int y) const {
    const Framebuffer& screen = DeviceFramebuffer();
    return screen.pixels[y * screen.width + x];
  }
  std::uint32_t ClientPixel(int x, int y) const {
    return ScreenPixel(x + window.client.left, y + window.client.top);
  }
  // One text row per pixel row of the client rectangle: '.' untouched, 'o' pen, '#' brush,
  // 'k' black, 'w' white, '?' anything else.
  std::string Picture(const Rect& area) const {
    std::string picture;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const std::uint32_t pixel = ClientPixel(x, y);
        picture += pixel == kSentinel      ? '.'
                   : pixel == kPenColour   ? 'o'
                   : pixel == kBrushColour ? '#'
                   : pixel == 0x000000     ? 'k'
                   : pixel == 0xFFFFFF     ? 'w'
                                           : '?';
      }
      picture += '\n';
    }
    return picture;
  }
  int CountClientPixels(std::uint32_t colour) const {
    int count = 0;
    for (int y = 0; y < window.client.bottom - window.client.top; ++y)
      for (int x = 0; x < window.client.right - window.client.left; ++x)
        count += ClientPixel(x, y) == colour ? 1 : 0;
    return count;
  }
  DrawContext* PenAndBrushContext() {
    DrawContext* context = GetDrawContext(&window);
    SelectPen(context, pen);
    SelectBrush(context, brush);
    return context;
  }

  Window window;
  Pen* pen = nullptr;
  Brush* brush = nullptr;
};

}  // namespace platform
