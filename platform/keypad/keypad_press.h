// The phone's keypad keys as the device's input, the same for every backend that draws the
// keypad below the screen (the desktop window, the browser page).
#pragma once

#include "platform/keypad/keypad.h"

namespace platform {

// The key goes down: a key message, a soft key (OK while a message box is open), or the Back
// key held (platform/keypad/back_key.h). `key` is a KeypadKey index.
void PressKeypadKey(int key);
// The key comes up: only Back says so to the program.
void ReleaseKeypadKey(int key);

// The keys the keypad shows held down. True when the key's look changed; a value that is no
// keypad key changes nothing.
bool LightKeypadKey(bool (&pressed)[kKeypadKeyCount], int key, bool on);

struct HeldKeysReleased {
  bool changed = false;       // the keypad must be drawn again
  bool backReleased = false;  // the program was told that Back came up
};
// Lets go of every held key but `kept` (the one the pointer still holds down), as when the
// focus goes elsewhere and their key-ups never arrive.
HeldKeysReleased ReleaseHeldKeypadKeys(bool (&pressed)[kKeypadKeyCount], int kept);

}  // namespace platform
