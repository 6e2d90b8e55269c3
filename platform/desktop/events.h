// The desktop window's input: the keyboard, the mouse on the device screen (the stylus) and on
// the keypad below it, turned into the phone's input through the device (platform/device_input.h).
#pragma once

#include <SDL.h>

#include "platform/desktop/view.h"

namespace platform {

enum class EventResult {
  Ignored,    // nothing for the device
  Delivered,  // the device has new input
  Redraw,     // the window must show its picture again (uncovered, keypad light changed)
  Close,      // the window's close button, or the desktop asks the program to end
};

EventResult HandleDesktopEvent(const SDL_Event& event, DesktopView& view);

// The mouse cursor the window shows: the trainer's shape over the device screen, the hand over
// a key of the keypad and the arrow elsewhere on it. Each shape's cursor is made when it is
// first shown; FreeDesktopCursors lets go of them all.
void ShowPointerCursor(const DesktopView& view, int keyUnderPointer);
void FreeDesktopCursors();

}  // namespace platform
