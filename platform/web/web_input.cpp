#include "platform/web/web_input.h"

#include "platform/desktop/keypad_press.h"
#include "platform/windows/device_input.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_state.h"
#include "platform/windows/windowing.h"

namespace platform {

namespace {

constexpr int kMainButton = 0;
constexpr int kRightButton = 2;

bool IsKeypadKey(int key) {
  return key >= 0 && key < kKeypadKeyCount;
}

bool IsArrow(KeypadKey key) {
  return key == KeypadKey::Up || key == KeypadKey::Down || key == KeypadKey::Left ||
         key == KeypadKey::Right;
}

void Light(WebView& view, int key, bool on) {
  if (LightKeypadKey(view.pressed, key, on)) view.keypadChanged = true;
}

bool OnScreen(const WebView& view, int x, int y) {
  return x >= 0 && x < view.screenWidth && y >= 0 && y < view.screenHeight;
}

int KeypadKeyUnder(const WebView& view, int x, int y) {
  if (y < view.screenHeight) return kNoKeypadKey;
  return KeypadKeyAt(view.keypad, x, y - view.screenHeight);
}

// A device-screen pixel inside the main window's client area, as client coordinates.
bool ToClient(int x, int y, int& clientX, int& clientY) {
  const Window* main = MainWindow();
  if (main == nullptr) return false;
  const Rect& area = main->client;
  if (x < area.left || x >= area.right || y < area.top || y >= area.bottom) return false;
  clientX = x - area.left;
  clientY = y - area.top;
  return true;
}

WebEventResult OnKeyDown(const WebEvent& event, WebView& view) {
  if (!IsKeypadKey(event.first)) return WebEventResult::Ignored;
  const auto key = static_cast<KeypadKey>(event.first);
  // Held arrows repeat, as the phone's pad does; the other keys act once per press.
  if (event.second != 0 && !IsArrow(key)) return WebEventResult::Ignored;
  Light(view, event.first, true);
  PressKeypadKey(event.first);
  return WebEventResult::Delivered;
}

WebEventResult OnKeyUp(const WebEvent& event, WebView& view) {
  if (!IsKeypadKey(event.first) || !view.pressed[event.first]) return WebEventResult::Ignored;
  Light(view, event.first, false);
  ReleaseKeypadKey(event.first);
  return static_cast<KeypadKey>(event.first) == KeypadKey::Back ? WebEventResult::Delivered
                                                                : WebEventResult::Redraw;
}

WebEventResult OnType(const WebEvent& event) {
  const auto character = static_cast<char32_t>(event.first);
  if (character < 0x20 || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return WebEventResult::Ignored;
  }
  if (character < 0x10000) {
    TypeCharacter(static_cast<WideChar>(character));
  } else {
    const char32_t offset = character - 0x10000;
    TypeCharacter(static_cast<WideChar>(0xD800 + (offset >> 10)));
    TypeCharacter(static_cast<WideChar>(0xDC00 + (offset & 0x3FF)));
  }
  return WebEventResult::Delivered;
}

WebEventResult OnPointerMove(const WebEvent& event, WebView& view) {
  view.pointerOverKeypad = event.second >= view.screenHeight;
  view.keyUnderPointer = KeypadKeyUnder(view, event.first, event.second);
  int clientX = 0;
  int clientY = 0;
  if (view.pointerOverKeypad || !ToClient(event.first, event.second, clientX, clientY)) {
    return WebEventResult::Ignored;
  }
  MoveStylus(clientX, clientY);
  return WebEventResult::Delivered;
}

WebEventResult OnPointerDown(const WebEvent& event, WebView& view) {
  if (event.third != kMainButton) return WebEventResult::Ignored;
  view.pointerDownOnScreen = OnScreen(view, event.first, event.second);
  view.pointerKeypadKey = KeypadKeyUnder(view, event.first, event.second);
  if (view.pointerKeypadKey == kNoKeypadKey) return WebEventResult::Ignored;
  Light(view, view.pointerKeypadKey, true);
  PressKeypadKey(view.pointerKeypadKey);
  return WebEventResult::Delivered;
}

WebEventResult OnPointerUp(const WebEvent& event, WebView& view) {
  const int x = event.first;
  const int y = event.second;
  if (event.third == kRightButton) {
    int clientX = 0;
    int clientY = 0;
    if (!ToClient(x, y, clientX, clientY)) return WebEventResult::Ignored;
    RightClickStylus(clientX, clientY);
    return WebEventResult::Delivered;
  }
  if (event.third != kMainButton) return WebEventResult::Ignored;
  if (view.pointerKeypadKey != kNoKeypadKey) {
    const int key = view.pointerKeypadKey;
    view.pointerKeypadKey = kNoKeypadKey;
    Light(view, key, false);
    ReleaseKeypadKey(key);
    return static_cast<KeypadKey>(key) == KeypadKey::Back ? WebEventResult::Delivered
                                                          : WebEventResult::Redraw;
  }
  // The stylus touches and lifts where the pointer comes up; the device routes the tap to the
  // soft-key bar, an open popup menu or the client area.
  const bool tap = view.pointerDownOnScreen && OnScreen(view, x, y);
  view.pointerDownOnScreen = false;
  if (!tap) return WebEventResult::Ignored;
  TapScreen(x, y);
  return WebEventResult::Delivered;
}

WebEventResult OnFocusLost(WebView& view) {
  const HeldKeysReleased released = ReleaseHeldKeypadKeys(view.pressed, view.pointerKeypadKey);
  if (!released.changed) return WebEventResult::Ignored;
  view.keypadChanged = true;
  return released.backReleased ? WebEventResult::Delivered : WebEventResult::Redraw;
}

}  // namespace

WebEventResult HandleWebEvent(const WebEvent& event, WebView& view) {
  switch (event.kind) {
    case WebEventKind::KeyDown:
      return OnKeyDown(event, view);
    case WebEventKind::KeyUp:
      return OnKeyUp(event, view);
    case WebEventKind::Type:
      return OnType(event);
    case WebEventKind::AltSlash:
      PressAltCharacter(u'/');
      return WebEventResult::Delivered;
    case WebEventKind::PointerDown:
      return OnPointerDown(event, view);
    case WebEventKind::PointerUp:
      return OnPointerUp(event, view);
    case WebEventKind::PointerMove:
      return OnPointerMove(event, view);
    case WebEventKind::PointerLeave:
      view.pointerOverKeypad = false;
      return WebEventResult::Ignored;
    case WebEventKind::FocusLost:
      return OnFocusLost(view);
    case WebEventKind::Close:
      return WebEventResult::Close;
    case WebEventKind::None:
      break;
  }
  return WebEventResult::Ignored;
}

CursorShape PointerShape(const WebView& view) {
  if (!view.pointerOverKeypad) return view.programCursor;
  return view.keyUnderPointer != kNoKeypadKey ? CursorShape::Hand : CursorShape::Arrow;
}

}  // namespace platform
