// The page's input: the events the page's script queues from the keyboard, the mouse and touch
// on the canvas (page/page.js), as the phone's events (platform/device/phone_events.h). The
// script maps the keyboard to the phone's keys; positions are device pixels of the frame.
#pragma once

#include "platform/device/phone_events.h"

namespace platform {

// A queued event as page.js writes it: its kind (numbered as PhoneEventKind), then for a key
// the keypad key and 1 when it repeats, for a typed character its code point, for the pointer
// the frame's pixel and the button (0 the main one, 2 the right).
struct PageEvent {
  int kind = 0;
  int first = 0;
  int second = 0;
  int third = 0;
};

// The phone's event; of kind None when the page's event is none the device knows.
PhoneEvent PhoneEventOfPage(const PageEvent& page);

}  // namespace platform
