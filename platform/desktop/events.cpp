#include "platform/desktop/events.h"

#include "platform/desktop/keypad_press.h"
#include "platform/windows/device_input.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_state.h"
#include "platform/windows/windowing.h"

namespace platform {

namespace {

// Which keypad key a keyboard key stands for while it is held, so that its key-up puts the
// light out (and releases Back) even when the key's meaning came from its typed character.
int heldKeypadKey[SDL_NUM_SCANCODES];
bool heldKeysCleared = false;
SDL_Scancode lastKeyDown = SDL_SCANCODE_UNKNOWN;

// Where the left mouse button went down: the keypad key it pressed, or the device screen.
int mouseKeypadKey = kNoKeypadKey;
bool mouseDownOnScreen = false;

SDL_Cursor* systemCursors[3] = {};
SDL_Cursor* shownCursor = nullptr;

void ClearHeldKeys() {
  for (int& key : heldKeypadKey) key = kNoKeypadKey;
  heldKeysCleared = true;
}

void Light(DesktopView& view, int key, bool on) {
  if (LightKeypadKey(view.pressed, key, on)) view.keypadChanged = true;
}

// The keypad key of a keyboard key that acts by itself, not by the character it types.
int KeypadKeyOfKeyboard(SDL_Keycode symbol) {
  switch (symbol) {
    case SDLK_UP:
      return static_cast<int>(KeypadKey::Up);
    case SDLK_DOWN:
      return static_cast<int>(KeypadKey::Down);
    case SDLK_LEFT:
      return static_cast<int>(KeypadKey::Left);
    case SDLK_RIGHT:
      return static_cast<int>(KeypadKey::Right);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      return static_cast<int>(KeypadKey::Action);
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
      return static_cast<int>(KeypadKey::Back);
    case SDLK_F1:
      return static_cast<int>(KeypadKey::SoftLeft);
    case SDLK_F2:
      return static_cast<int>(KeypadKey::SoftRight);
    default:
      return kNoKeypadKey;
  }
}

// The keypad key of a typed character: the digits, star and pound act as the phone's keys
// (whose key messages the device turns into characters again for an entry field).
int KeypadKeyOfCharacter(char32_t character) {
  if (character == U'0') return static_cast<int>(KeypadKey::Digit0);
  if (character >= U'1' && character <= U'9') {
    return static_cast<int>(KeypadKey::Digit1) + static_cast<int>(character - U'1');
  }
  if (character == U'*') return static_cast<int>(KeypadKey::Star);
  if (character == U'#') return static_cast<int>(KeypadKey::Pound);
  return kNoKeypadKey;
}

// The numeric keypad's digits, which type no character while Num Lock is off; with it on,
// their typed character says the same.
int KeypadKeyOfNumericKeypad(SDL_Keycode symbol, Uint16 modifiers) {
  if ((modifiers & KMOD_NUM) != 0) return kNoKeypadKey;
  if (symbol == SDLK_KP_0) return static_cast<int>(KeypadKey::Digit0);
  if (symbol >= SDLK_KP_1 && symbol <= SDLK_KP_9) {
    return static_cast<int>(KeypadKey::Digit1) + static_cast<int>(symbol - SDLK_KP_1);
  }
  return kNoKeypadKey;
}

bool IsArrow(int key) {
  return key == static_cast<int>(KeypadKey::Up) || key == static_cast<int>(KeypadKey::Down) ||
         key == static_cast<int>(KeypadKey::Left) || key == static_cast<int>(KeypadKey::Right);
}

EventResult OnKeyDown(const SDL_KeyboardEvent& key, DesktopView& view) {
  lastKeyDown = key.keysym.scancode;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (alt && (key.keysym.sym == SDLK_SLASH || key.keysym.sym == SDLK_KP_DIVIDE)) {
    if (key.repeat != 0) return EventResult::Ignored;
    PressAltCharacter(u'/');
    return EventResult::Delivered;
  }
  int keypadKey = KeypadKeyOfKeyboard(key.keysym.sym);
  if (keypadKey == kNoKeypadKey)
    keypadKey = KeypadKeyOfNumericKeypad(key.keysym.sym, key.keysym.mod);
  if (keypadKey == kNoKeypadKey) return EventResult::Ignored;
  // Held arrows repeat, as the phone's pad does; the other keys act once per press.
  if (key.repeat != 0 && !IsArrow(keypadKey)) return EventResult::Ignored;
  heldKeypadKey[key.keysym.scancode] = keypadKey;
  Light(view, keypadKey, true);
  PressKeypadKey(keypadKey);
  return EventResult::Delivered;
}

EventResult OnKeyUp(const SDL_KeyboardEvent& key, DesktopView& view) {
  const int keypadKey = heldKeypadKey[key.keysym.scancode];
  if (keypadKey == kNoKeypadKey) return EventResult::Ignored;
  heldKeypadKey[key.keysym.scancode] = kNoKeypadKey;
  Light(view, keypadKey, false);
  if (keypadKey == static_cast<int>(KeypadKey::Back)) {
    ReleaseKeypadKey(keypadKey);
    return EventResult::Delivered;
  }
  return EventResult::Redraw;
}

// One code point of UTF-8 text; advances past it. Malformed bytes read as U+FFFD.
char32_t NextCodePoint(const char*& text) {
  const auto lead = static_cast<unsigned char>(*text++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t value = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    const auto next = static_cast<unsigned char>(*text);
    if ((next & 0xC0) != 0x80) return U'\uFFFD';
    value = (value << 6) | (next & 0x3F);
    ++text;
  }
  return value;
}

EventResult OnTextInput(const SDL_TextInputEvent& input, DesktopView& view) {
  // Characters typed with Alt or Ctrl are shortcuts, handled (or not) as keys.
  if ((SDL_GetModState() & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0) return EventResult::Ignored;
  EventResult result = EventResult::Ignored;
  for (const char* text = input.text; *text != 0;) {
    const char32_t character = NextCodePoint(text);
    if (character == U' ') continue;  // the space bar is the action key
    const int keypadKey = KeypadKeyOfCharacter(character);
    if (keypadKey != kNoKeypadKey) {
      if (lastKeyDown != SDL_SCANCODE_UNKNOWN) heldKeypadKey[lastKeyDown] = keypadKey;
      Light(view, keypadKey, true);
      PressKeypadKey(keypadKey);
    } else if (character < 0x10000) {
      TypeCharacter(static_cast<WideChar>(character));
    } else {
      const char32_t offset = character - 0x10000;
      TypeCharacter(static_cast<WideChar>(0xD800 + (offset >> 10)));
      TypeCharacter(static_cast<WideChar>(0xDC00 + (offset & 0x3FF)));
    }
    result = EventResult::Delivered;
  }
  return result;
}

struct DevicePixel {
  int x;
  int y;
};

DevicePixel ToDevice(const DesktopView& view, int windowX, int windowY) {
  return {windowX / view.scale, windowY / view.scale};
}

bool OnScreen(const DesktopView& view, DevicePixel p) {
  return p.x >= 0 && p.x < view.screenWidth && p.y >= 0 && p.y < view.screenHeight;
}

int KeypadKeyUnder(const DesktopView& view, DevicePixel p) {
  if (p.y < view.screenHeight) return kNoKeypadKey;
  return KeypadKeyAt(view.keypad, p.x, p.y - view.screenHeight);
}

// A device-screen pixel inside the main window's client area, as client coordinates.
bool ToClient(DevicePixel p, DevicePixel& client) {
  const Window* main = MainWindow();
  if (main == nullptr) return false;
  const Rect& area = main->client;
  if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom) return false;
  client = {p.x - area.left, p.y - area.top};
  return true;
}

EventResult OnMouseMotion(const SDL_MouseMotionEvent& motion, DesktopView& view) {
  const DevicePixel p = ToDevice(view, motion.x, motion.y);
  const bool overKeypad = p.y >= view.screenHeight;
  view.pointerOverKeypad = overKeypad;
  ShowPointerCursor(view, KeypadKeyUnder(view, p));
  DevicePixel client{};
  if (overKeypad || !ToClient(p, client)) return EventResult::Ignored;
  MoveStylus(client.x, client.y);
  return EventResult::Delivered;
}

EventResult OnMouseDown(const SDL_MouseButtonEvent& button, DesktopView& view) {
  if (button.button != SDL_BUTTON_LEFT) return EventResult::Ignored;
  const DevicePixel p = ToDevice(view, button.x, button.y);
  mouseDownOnScreen = OnScreen(view, p);
  mouseKeypadKey = KeypadKeyUnder(view, p);
  if (mouseKeypadKey == kNoKeypadKey) return EventResult::Ignored;
  Light(view, mouseKeypadKey, true);
  PressKeypadKey(mouseKeypadKey);
  return EventResult::Delivered;
}

EventResult OnMouseUp(const SDL_MouseButtonEvent& button, DesktopView& view) {
  const DevicePixel p = ToDevice(view, button.x, button.y);
  if (button.button == SDL_BUTTON_RIGHT) {
    DevicePixel client{};
    if (!ToClient(p, client)) return EventResult::Ignored;
    RightClickStylus(client.x, client.y);
    return EventResult::Delivered;
  }
  if (button.button != SDL_BUTTON_LEFT) return EventResult::Ignored;
  if (mouseKeypadKey != kNoKeypadKey) {
    const int key = mouseKeypadKey;
    mouseKeypadKey = kNoKeypadKey;
    Light(view, key, false);
    if (key == static_cast<int>(KeypadKey::Back)) {
      ReleaseKeypadKey(key);
      return EventResult::Delivered;
    }
    return EventResult::Redraw;
  }
  // The stylus touches and lifts where the button comes up; the device routes the tap to the
  // soft-key bar, an open popup menu or the client area.
  const bool tap = mouseDownOnScreen && OnScreen(view, p);
  mouseDownOnScreen = false;
  if (!tap) return EventResult::Ignored;
  TapScreen(p.x, p.y);
  return EventResult::Delivered;
}

EventResult OnWindowEvent(const SDL_WindowEvent& window, DesktopView& view) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return EventResult::Close;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      return EventResult::Redraw;
    case SDL_WINDOWEVENT_LEAVE:
      view.pointerOverKeypad = false;
      return EventResult::Ignored;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      // Keys released while another window had the focus never send their key-up here.
      const HeldKeysReleased released = ReleaseHeldKeypadKeys(view.pressed, mouseKeypadKey);
      ClearHeldKeys();
      if (!released.changed) return EventResult::Ignored;
      view.keypadChanged = true;
      return released.backReleased ? EventResult::Delivered : EventResult::Redraw;
    }
    default:
      return EventResult::Ignored;
  }
}

}  // namespace

EventResult HandleDesktopEvent(const SDL_Event& event, DesktopView& view) {
  if (!heldKeysCleared) ClearHeldKeys();
  switch (event.type) {
    case SDL_QUIT:
      return EventResult::Close;
    case SDL_WINDOWEVENT:
      return OnWindowEvent(event.window, view);
    case SDL_KEYDOWN:
      return OnKeyDown(event.key, view);
    case SDL_KEYUP:
      return OnKeyUp(event.key, view);
    case SDL_TEXTINPUT:
      return OnTextInput(event.text, view);
    case SDL_MOUSEMOTION:
      return OnMouseMotion(event.motion, view);
    case SDL_MOUSEBUTTONDOWN:
      return OnMouseDown(event.button, view);
    case SDL_MOUSEBUTTONUP:
      return OnMouseUp(event.button, view);
    default:
      return EventResult::Ignored;
  }
}

void FreeDesktopCursors() {
  for (SDL_Cursor*& cursor : systemCursors) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
  shownCursor = nullptr;
}

void ShowPointerCursor(const DesktopView& view, int keyUnderPointer) {
  CursorShape shape = view.programCursor;
  if (view.pointerOverKeypad) {
    shape = keyUnderPointer != kNoKeypadKey ? CursorShape::Hand : CursorShape::Arrow;
  }
  // Until another shape has been shown, the window shows the desktop's own arrow: no cursor
  // (and no cursor theme) needs loading for it.
  if (shownCursor == nullptr && shape == CursorShape::Arrow) return;
  const int index = shape == CursorShape::Wait ? 1 : shape == CursorShape::Hand ? 2 : 0;
  constexpr SDL_SystemCursor kSystemShapes[3] = {SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_WAIT,
                                                 SDL_SYSTEM_CURSOR_HAND};
  // Each shape is made when it is first shown.
  if (systemCursors[index] == nullptr) {
    systemCursors[index] = SDL_CreateSystemCursor(kSystemShapes[index]);
  }
  SDL_Cursor* cursor = systemCursors[index];
  if (cursor == nullptr || cursor == shownCursor) return;
  SDL_SetCursor(cursor);
  shownCursor = cursor;
}

}  // namespace platform
