#include "platform/keypad/back_key.h"

#include "platform/windows/device_input.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_state.h"
#include "platform/windows/windowing.h"

namespace platform {

namespace {
// The window that received the press through the takeover; its release goes to the same window,
// so that a press and its release always arrive as a pair.
Window* pressedFor = nullptr;
}  // namespace

void HoldBackKey() {
  pressedFor = nullptr;
  const Window* top = TopModal();
  Window* bar = ActiveSoftKeyBar();
  const bool takenOver = OpenPopupMenu() == nullptr &&
                         !(top != nullptr && top->kind == WindowKind::MessageBox) &&
                         bar != nullptr && bar->takesBackKey;
  if (!takenOver) {
    // Without a takeover (an open popup or box, or no bar took the key) the device's own
    // routing decides, and the press is all there is.
    PressBack();
    return;
  }
  PostMessage(bar->owner, kMsgHotKey, 0, kKeyBack << 16);
  pressedFor = bar->owner;
}

void ReleaseBackKey() {
  if (pressedFor != nullptr && IsAlive(pressedFor)) {
    PostMessage(pressedFor, kMsgHotKey, 0, (kKeyBack << 16) | kHotKeyRelease);
  }
  pressedFor = nullptr;
}

}  // namespace platform
