#include "platform/keypad/keypad_press.h"

#include "platform/keypad/back_key.h"
#include "platform/windows/device_input.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_state.h"
#include "platform/windows/windowing.h"

namespace platform {

namespace {

constexpr std::uint32_t kFirstDigitKey = 48;  // '0'

bool MessageBoxOpen() {
  const Window* top = TopModal();
  return top != nullptr && top->kind == WindowKind::MessageBox;
}

}  // namespace

void PressKeypadKey(int key) {
  switch (static_cast<KeypadKey>(key)) {
    case KeypadKey::SoftLeft:
      // A message box shows OK on its left soft key.
      if (MessageBoxOpen()) {
        PressOk();
      } else {
        PressSoftKey(SoftKey::Left);
      }
      return;
    case KeypadKey::SoftRight:
      PressSoftKey(SoftKey::Right);
      return;
    case KeypadKey::Up:
      PressKey(kKeyUp);
      return;
    case KeypadKey::Down:
      PressKey(kKeyDown);
      return;
    case KeypadKey::Left:
      PressKey(kKeyLeft);
      return;
    case KeypadKey::Right:
      PressKey(kKeyRight);
      return;
    case KeypadKey::Action:
      PressKey(kKeyAction);
      return;
    case KeypadKey::Back:
      HoldBackKey();
      return;
    case KeypadKey::Star:
      PressKey(kKeyStar);
      return;
    case KeypadKey::Pound:
      PressKey(kKeyPound);
      return;
    case KeypadKey::Digit0:
      PressKey(kFirstDigitKey);
      return;
    default:
      PressKey(kFirstDigitKey + 1 + static_cast<std::uint32_t>(key) -
               static_cast<std::uint32_t>(KeypadKey::Digit1));
      return;
  }
}

void ReleaseKeypadKey(int key) {
  if (key == static_cast<int>(KeypadKey::Back)) ReleaseBackKey();
}

bool LightKeypadKey(bool (&pressed)[kKeypadKeyCount], int key, bool on) {
  if (key < 0 || key >= kKeypadKeyCount || pressed[key] == on) return false;
  pressed[key] = on;
  return true;
}

HeldKeysReleased ReleaseHeldKeypadKeys(bool (&pressed)[kKeypadKeyCount], int kept) {
  HeldKeysReleased released;
  for (int key = 0; key < kKeypadKeyCount; ++key) {
    if (!pressed[key] || key == kept) continue;
    if (static_cast<KeypadKey>(key) == KeypadKey::Back) {
      ReleaseBackKey();
      released.backReleased = true;
    }
    pressed[key] = false;
    released.changed = true;
  }
  return released;
}

}  // namespace platform
