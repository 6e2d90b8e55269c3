// What the desktop window's parts share: the scale, the device screen's size, and the keypad
// drawn below the screen with the keys that are held down.
#pragma once

#include "platform/desktop/keypad.h"
#include "platform/system/system.h"

namespace platform {

struct DesktopView {
  int scale = 1;
  int screenWidth = 0;
  int screenHeight = 0;
  KeypadLayout keypad;
  bool pressed[kKeypadKeyCount] = {};
  bool keypadChanged = true;  // the keypad must be drawn again before the next present
  bool pointerOverKeypad = false;
  CursorShape programCursor = CursorShape::Arrow;  // the shape the trainer asked for
};

}  // namespace platform
