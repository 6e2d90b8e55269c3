// The picture a backend with a window shows: the device screen with the phone's keypad below
// it, in device pixels (0x00RRGGBB), as it was last shown. A backend scales it by a whole factor
// onto its window or canvas.
#pragma once

#include <cstdint>

#include "platform/drawing/screen.h"

namespace platform {

// Rows [top, bottom) of the frame that changed; none when top == bottom.
struct FrameRows {
  int top = 0;
  int bottom = 0;
  bool Empty() const { return top >= bottom; }
};

// Sets up the frame for the device screen as it is set up now, and the phone's input with the
// keypad laid out below the screen (platform/device/phone_events.h). False when there is no
// screen.
bool OpenDeviceFrame();
void CloseDeviceFrame();

// Takes the screen and the keypad's lit keys into the frame; the rows that changed since the
// last update, or every row at the first update and when `whole` (the window was uncovered).
FrameRows UpdateDeviceFrame(const Framebuffer& screen, bool whole);

int DeviceFrameWidth();
int DeviceFrameHeight();
// Row y of the frame: DeviceFrameWidth() pixels.
const std::uint32_t* DeviceFrameRow(int y);

}  // namespace platform
