// A headless device screen with a main window and a ProblemBoard drawing on it, for tests that
// look at what was drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/problem_board.h"
#include "platform/windows/window_state.h"

namespace tanvorell {

struct TestDevice {
  // Sets up the screen, loads the default font unless it is loaded, and builds the board on
  // it with the English status texts. The window is a bare top-level window whose client area
  // is the screen between the status bar and the soft-key bar; like a window just shown, all of
  // it awaits a paint.
  explicit TestDevice(int screenWidth = 176, int screenHeight = 220);
  ~TestDevice();
  TestDevice(const TestDevice&) = delete;
  TestDevice& operator=(const TestDevice&) = delete;

  // 0xRRGGBB of a client pixel; kOutside for a pixel outside the client area.
  std::uint32_t ClientPixel(int x, int y) const;
  static constexpr std::uint32_t kOutside = 0xFFFFFFFF;
  // One text row per pixel row of a client rectangle, each row ending in '\n': 'k' black,
  // 'w' white, 'r' red, 'g' green, 'b' blue, 'y' yellow, 'm' magenta, '.' the sentinel of
  // FillClient, '?' anything else.
  std::string ClientPicture(int left, int top, int right, int bottom) const;
  static constexpr std::uint32_t kSentinel = 0x808080;
  // Fills the client area with a sentinel colour, so that a test sees what a drawing touched.
  void FillClient(std::uint32_t colour = kSentinel);
  // What a paint message does: board->PaintWindow(&window), drawing what awaits repainting.
  void Paint();
  // Marks the whole client area as awaiting a paint (without recording an effect), then paints.
  void PaintAll();

  platform::Window window;
  std::unique_ptr<ProblemBoard> board;
};

}  // namespace tanvorell
