// The page's input: what the page's script queues from the keyboard, the mouse and touch on the
// canvas, turned into the phone's input through the device (platform/windows/device_input.h).
// The script maps the keyboard to the phone's keys (page/page.js); positions are device pixels
// of the canvas, which shows the device screen with the keypad below it.
#pragma once

#include "platform/desktop/keypad.h"
#include "platform/system/system.h"

namespace platform {

// The kinds of queued events, as page.js numbers them.
enum class WebEventKind : int {
  None = 0,
  KeyDown = 1,      // first: the keypad key, second: 1 when the key repeats
  KeyUp = 2,        // first: the keypad key
  Type = 3,         // first: a typed character (a code point)
  AltSlash = 4,     // Alt+/
  PointerDown = 5,  // first, second: the pixel; third: the button (0 the main one, 2 the right)
  PointerUp = 6,
  PointerMove = 7,
  PointerLeave = 8,
  FocusLost = 9,  // keys released elsewhere never send their key-up here
  Close = 10,     // the page goes away
};

struct WebEvent {
  WebEventKind kind = WebEventKind::None;
  int first = 0;
  int second = 0;
  int third = 0;
};

// The canvas's parts: the device screen's size, the keypad below it with the keys held down,
// and the pointer's shape.
struct WebView {
  int screenWidth = 0;
  int screenHeight = 0;
  KeypadLayout keypad;
  bool pressed[kKeypadKeyCount] = {};
  bool keypadChanged = true;  // the keypad must be drawn again before the next present
  bool pointerOverKeypad = false;
  int keyUnderPointer = kNoKeypadKey;
  CursorShape programCursor = CursorShape::Arrow;
  int pointerKeypadKey = kNoKeypadKey;  // the keypad key the main button went down on
  bool pointerDownOnScreen = false;
};

enum class WebEventResult { Ignored, Delivered, Redraw, Close };

WebEventResult HandleWebEvent(const WebEvent& event, WebView& view);

// The pointer's shape over the canvas: the trainer's over the screen, the hand over a key.
CursorShape PointerShape(const WebView& view);

}  // namespace platform
