#include "platform/web/web_input.h"

namespace platform {

PhoneEvent PhoneEventOfPage(const PageEvent& page) {
  PhoneEvent event;
  if (page.kind <= static_cast<int>(PhoneEventKind::None) ||
      page.kind > static_cast<int>(PhoneEventKind::KeepState)) {
    return event;
  }
  event.kind = static_cast<PhoneEventKind>(page.kind);
  switch (event.kind) {
    case PhoneEventKind::KeyDown:
    case PhoneEventKind::KeyUp:
      event.key = page.first;
      event.repeat = page.second != 0;
      break;
    case PhoneEventKind::Type:
      // Not a code point: the device ignores it.
      event.character = page.first >= 0 ? static_cast<char32_t>(page.first) : 0;
      break;
    case PhoneEventKind::PointerDown:
    case PhoneEventKind::PointerUp:
    case PhoneEventKind::PointerMove:
      event.x = page.first;
      event.y = page.second;
      event.button = page.third == 0   ? PointerButton::Main
                     : page.third == 2 ? PointerButton::Right
                                       : PointerButton::Middle;
      break;
    default:
      break;
  }
  return event;
}

}  // namespace platform
