// The desktop window's input: the keyboard, and the mouse on the device's frame (the screen
// with the keypad below it) at the window's scale, turned into the phone's events
// (platform/device/phone_events.h).
#pragma once

#include <SDL.h>

#include "platform/device/phone_events.h"

namespace platform {

// Redraw also when the window was uncovered; Close for its close button or the desktop's quit.
PhoneEventResult HandleDesktopEvent(const SDL_Event& event, int scale);

// Shows the pointer's shape (PointerShape()) when it changed. Each shape's cursor is made when it
// is first shown; FreeDesktopCursors lets go of them all.
void ShowPointerCursor();
void FreeDesktopCursors();

}  // namespace platform
