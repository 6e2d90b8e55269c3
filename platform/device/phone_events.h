// The phone's input as every backend with a window gives it: keys of the phone's keypad going
// down and up, typed characters, and a pointer on the device's frame (the screen with the keypad
// below it) at device pixels. The device keeps the keys held down, the keypad key or screen the
// pointer went down on, and the pointer's shape, and turns the events into the phone's input
// (platform/windows/device_input.h). A backend only translates its native events into these.
#pragma once

#include "platform/keypad/keypad.h"
#include "platform/system/system.h"

namespace platform {

enum class PhoneEventKind : int {
  None = 0,
  KeyDown = 1,      // key: the keypad key; repeat: the key is held and repeats
  KeyUp = 2,        // key: the keypad key
  Type = 3,         // character: a typed character (a code point)
  AltSlash = 4,     // Alt+/
  PointerDown = 5,  // x, y: the frame's device pixel; button
  PointerUp = 6,
  PointerMove = 7,
  PointerLeave = 8,
  FocusLost = 9,   // keys released elsewhere never send their key-up here
  Close = 10,      // the window is closed, or the page goes away
  KeepState = 11,  // the program may be ended unasked before long (the page is hidden): it is
                   // asked to keep its state now
};

enum class PointerButton : int { Main = 0, Middle = 1, Right = 2 };

struct PhoneEvent {
  PhoneEventKind kind = PhoneEventKind::None;
  int key = kNoKeypadKey;
  bool repeat = false;
  char32_t character = 0;
  int x = 0;
  int y = 0;
  PointerButton button = PointerButton::Main;
};

enum class PhoneEventResult {
  Ignored,    // nothing for the device
  Delivered,  // the device has new input
  Redraw,     // the frame must be shown again (a key's light changed)
  Close,      // the program is to end
};

// Lays the keypad out below a screen of this size and lets go of every held key.
void OpenPhoneInput(int screenWidth, int screenHeight);
PhoneEventResult HandlePhoneEvent(const PhoneEvent& event);

// The keys the keypad shows held down, and whether that changed since it was last drawn.
const bool (&LitKeypadKeys())[kKeypadKeyCount];
const KeypadLayout& PhoneKeypadLayout();

// The pointer's shape over the frame: the program's over the screen, the hand over a key of the
// keypad and the arrow elsewhere on it.
CursorShape PointerShape();
void SetProgramCursor(CursorShape shape);

}  // namespace platform
