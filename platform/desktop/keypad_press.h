// The phone's keypad keys as the device's input, the same for every backend that draws the
// keypad below the screen (the desktop window, the browser page).
#pragma once

#include "platform/desktop/keypad.h"

namespace platform {

// The key goes down: a key message, a soft key (OK while a message box is open), or the Back
// key held (platform/desktop/back_key.h). `key` is a KeypadKey index.
void PressKeypadKey(int key);
// The key comes up: only Back says so to the program.
void ReleaseKeypadKey(int key);

}  // namespace platform
