#include "platform/device/phone_events.h"

#include "platform/keypad/keypad_press.h"
#include "platform/windows/device_input.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_state.h"
#include "platform/windows/windowing.h"

namespace platform {

namespace {

struct PhoneInput {
  int screenWidth = 0;
  int screenHeight = 0;
  KeypadLayout keypad;
  bool pressed[kKeypadKeyCount] = {};
  bool pointerOverKeypad = false;
  int keyUnderPointer = kNoKeypadKey;
  CursorShape programCursor = CursorShape::Arrow;
  int pointerKeypadKey = kNoKeypadKey;  // the keypad key the main button went down on
  bool pointerDownOnScreen = false;
};

PhoneInput input;

bool IsKeypadKey(int key) {
  return key >= 0 && key < kKeypadKeyCount;
}

bool IsArrow(KeypadKey key) {
  return key == KeypadKey::Up || key == KeypadKey::Down || key == KeypadKey::Left ||
         key == KeypadKey::Right;
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < input.screenWidth && y >= 0 && y < input.screenHeight;
}

int KeypadKeyUnder(int x, int y) {
  if (y < input.screenHeight) return kNoKeypadKey;
  return KeypadKeyAt(input.keypad, x, y - input.screenHeight);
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

// What the light of a key going up, or of Back, says to the backend: Back's release is input.
PhoneEventResult LetGo(int key) {
  LightKeypadKey(input.pressed, key, false);
  ReleaseKeypadKey(key);
  return static_cast<KeypadKey>(key) == KeypadKey::Back ? PhoneEventResult::Delivered
                                                        : PhoneEventResult::Redraw;
}

PhoneEventResult OnKeyDown(const PhoneEvent& event) {
  if (!IsKeypadKey(event.key)) return PhoneEventResult::Ignored;
  // Held arrows repeat, as the phone's pad does; the other keys act once per press.
  if (event.repeat && !IsArrow(static_cast<KeypadKey>(event.key))) {
    return PhoneEventResult::Ignored;
  }
  LightKeypadKey(input.pressed, event.key, true);
  PressKeypadKey(event.key);
  return PhoneEventResult::Delivered;
}

PhoneEventResult OnKeyUp(const PhoneEvent& event) {
  if (!IsKeypadKey(event.key) || !input.pressed[event.key]) return PhoneEventResult::Ignored;
  return LetGo(event.key);
}

PhoneEventResult OnType(const PhoneEvent& event) {
  const char32_t character = event.character;
  if (character < 0x20 || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
    return PhoneEventResult::Ignored;
  }
  if (character < 0x10000) {
    TypeCharacter(static_cast<WideChar>(character));
  } else {
    const char32_t offset = character - 0x10000;
    TypeCharacter(static_cast<WideChar>(0xD800 + (offset >> 10)));
    TypeCharacter(static_cast<WideChar>(0xDC00 + (offset & 0x3FF)));
  }
  return PhoneEventResult::Delivered;
}

PhoneEventResult OnPointerMove(const PhoneEvent& event) {
  input.pointerOverKeypad = event.y >= input.screenHeight;
  input.keyUnderPointer = KeypadKeyUnder(event.x, event.y);
  int clientX = 0;
  int clientY = 0;
  if (input.pointerOverKeypad || !ToClient(event.x, event.y, clientX, clientY)) {
    return PhoneEventResult::Ignored;
  }
  MoveStylus(clientX, clientY);
  return PhoneEventResult::Delivered;
}

PhoneEventResult OnPointerDown(const PhoneEvent& event) {
  if (event.button != PointerButton::Main) return PhoneEventResult::Ignored;
  input.pointerDownOnScreen = OnScreen(event.x, event.y);
  input.pointerKeypadKey = KeypadKeyUnder(event.x, event.y);
  if (input.pointerKeypadKey == kNoKeypadKey) return PhoneEventResult::Ignored;
  LightKeypadKey(input.pressed, input.pointerKeypadKey, true);
  PressKeypadKey(input.pointerKeypadKey);
  return PhoneEventResult::Delivered;
}

PhoneEventResult OnPointerUp(const PhoneEvent& event) {
  if (event.button == PointerButton::Right) {
    int clientX = 0;
    int clientY = 0;
    if (!ToClient(event.x, event.y, clientX, clientY)) return PhoneEventResult::Ignored;
    RightClickStylus(clientX, clientY);
    return PhoneEventResult::Delivered;
  }
  if (event.button != PointerButton::Main) return PhoneEventResult::Ignored;
  if (input.pointerKeypadKey != kNoKeypadKey) {
    const int key = input.pointerKeypadKey;
    input.pointerKeypadKey = kNoKeypadKey;
    return LetGo(key);
  }
  // The stylus touches and lifts where the pointer comes up; the device routes the tap to the
  // soft-key bar, an open popup menu or the client area.
  const bool tap = input.pointerDownOnScreen && OnScreen(event.x, event.y);
  input.pointerDownOnScreen = false;
  if (!tap) return PhoneEventResult::Ignored;
  TapScreen(event.x, event.y);
  return PhoneEventResult::Delivered;
}

PhoneEventResult OnFocusLost() {
  const HeldKeysReleased released = ReleaseHeldKeypadKeys(input.pressed, input.pointerKeypadKey);
  if (!released.changed) return PhoneEventResult::Ignored;
  return released.backReleased ? PhoneEventResult::Delivered : PhoneEventResult::Redraw;
}

// The main window answers the request; the program's queue carries it, so that it waits behind
// what came before it, and a dialog's loop dispatches it too.
PhoneEventResult KeepState() {
  Window* main = MainWindow();
  if (main == nullptr || !PostMessage(main, kMsgKeepState, 0, 0)) return PhoneEventResult::Ignored;
  return PhoneEventResult::Delivered;
}

}  // namespace

void OpenPhoneInput(int screenWidth, int screenHeight) {
  input = PhoneInput{};
  input.screenWidth = screenWidth;
  input.screenHeight = screenHeight;
  input.keypad = LayoutKeypad(screenWidth);
}

PhoneEventResult HandlePhoneEvent(const PhoneEvent& event) {
  switch (event.kind) {
    case PhoneEventKind::KeyDown:
      return OnKeyDown(event);
    case PhoneEventKind::KeyUp:
      return OnKeyUp(event);
    case PhoneEventKind::Type:
      return OnType(event);
    case PhoneEventKind::AltSlash:
      PressAltCharacter(u'/');
      return PhoneEventResult::Delivered;
    case PhoneEventKind::PointerDown:
      return OnPointerDown(event);
    case PhoneEventKind::PointerUp:
      return OnPointerUp(event);
    case PhoneEventKind::PointerMove:
      return OnPointerMove(event);
    case PhoneEventKind::PointerLeave:
      input.pointerOverKeypad = false;
      return PhoneEventResult::Ignored;
    case PhoneEventKind::FocusLost:
      return OnFocusLost();
    case PhoneEventKind::Close:
      return PhoneEventResult::Close;
    case PhoneEventKind::KeepState:
      return KeepState();
    case PhoneEventKind::None:
      break;
  }
  return PhoneEventResult::Ignored;
}

const bool (&LitKeypadKeys())[kKeypadKeyCount] {
  return input.pressed;
}

const KeypadLayout& PhoneKeypadLayout() {
  return input.keypad;
}

CursorShape PointerShape() {
  if (!input.pointerOverKeypad) return input.programCursor;
  return input.keyUnderPointer != kNoKeypadKey ? CursorShape::Hand : CursorShape::Arrow;
}

void SetProgramCursor(CursorShape shape) {
  input.programCursor = shape;
}

}  // namespace platform
