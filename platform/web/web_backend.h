// The browser page's backend: the device screen and the keypad on the page's canvas, input
// from the page's script, waits that let the browser run (Asyncify), sounds through Web Audio.
#pragma once

#include "platform/system/backend.h"

namespace platform {

// Sets up the canvas for the device screen (set up before) and fills `backend`.
void OpenWebPage(Backend& backend);
// Tells the page that the program has ended with that code.
void CloseWebPage(int exitCode);

}  // namespace platform
