#include "platform/windows/device_input.h"

#include "platform/drawing/screen.h"
#include "platform/windows/window_manager.h"

namespace platform {

namespace {

constexpr std::uint32_t kOkCommand = 1;
constexpr std::uint32_t kCancelCommand = 2;
constexpr std::uint32_t kSingleKeyPress = 1;  // repeat count 1
constexpr std::uint32_t kStylusButtonDown = 1;
constexpr std::uint32_t kAltHeld = 1u << 29;

bool MessageBoxOpen() {
  const Window* top = TopModal();
  return top != nullptr && top->kind == WindowKind::MessageBox;
}

bool DialogOpen() {
  const Window* top = TopModal();
  return top != nullptr && top->kind == WindowKind::Dialog;
}

// Keys and characters go to the focused window of the active level.
Window* KeyTarget() {
  Window* focus = GetFocus();
  if (focus != nullptr && BelongsToActiveLevel(focus)) return focus;
  return ActiveLevelWindow();
}

std::uint32_t PackPixel(int x, int y) {
  return (static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF);
}

// Stylus input reaches the main window only when nothing is open over it.
Window* StylusTarget() {
  if (TopModal() != nullptr || OpenPopupMenu() != nullptr) return nullptr;
  return MainWindow();
}

}  // namespace

void PressKey(std::uint32_t keyCode) {
  if (OpenPopupMenu() != nullptr) {
    PopupMenuKey(keyCode);
    return;
  }
  if (MessageBoxOpen()) {
    if (keyCode == kKeyAction) PostMessage(TopModal(), kMsgKeyDown, keyCode, kSingleKeyPress);
    return;
  }
  PostMessage(KeyTarget(), kMsgKeyDown, keyCode, kSingleKeyPress);
}

void PressBack() {
  if (OpenPopupMenu() != nullptr) {
    ClosePopup();
    return;
  }
  if (MessageBoxOpen()) return;
  Window* bar = ActiveSoftKeyBar();
  if (bar != nullptr && bar->takesBackKey) {
    PostMessage(bar->owner, kMsgHotKey, 0, kKeyBack << 16);
    PostMessage(bar->owner, kMsgHotKey, 0, (kKeyBack << 16) | kHotKeyRelease);
    return;
  }
  PostMessage(KeyTarget(), kMsgKeyDown, kKeyBack, kSingleKeyPress);
}

void PressSoftKey(SoftKey key) {
  if (OpenPopupMenu() != nullptr) {
    if (key == SoftKey::Right) ClosePopup();
    return;
  }
  Window* bar = ActiveSoftKeyBar();
  if (bar == nullptr || bar->menuBar == nullptr) return;
  if (key == SoftKey::Left) {
    PostMessage(bar->owner, kMsgCommand, static_cast<std::uint32_t>(bar->menuBar->leftCommand), 0);
  } else if (bar->popupMenu != nullptr) {
    OpenPopup(bar->popupMenu);
  } else {
    PostMessage(bar->owner, kMsgCommand, static_cast<std::uint32_t>(bar->menuBar->rightCommand), 0);
  }
}

void SendCommandInput(std::uint32_t command) {
  if (MessageBoxOpen()) return;
  ClosePopup();
  PostMessage(ActiveLevelWindow(), kMsgCommand, command, 0);
}

void TapStylus(int x, int y) {
  Window* target = StylusTarget();
  if (target == nullptr) return;
  PostMessage(target, kMsgStylusDown, kStylusButtonDown, PackPixel(x, y));
  PostMessage(target, kMsgStylusUp, 0, PackPixel(x, y));
}

void MoveStylus(int x, int y) {
  if (Window* target = StylusTarget()) PostMessage(target, kMsgStylusMove, 0, PackPixel(x, y));
}

void RightClickStylus(int x, int y) {
  if (Window* target = StylusTarget()) {
    PostMessage(target, kMsgRightButtonUp, 0, PackPixel(x, y));
  }
}

void TapScreen(int x, int y) {
  if (y >= ScreenHeight() - kSoftKeyBarHeight) {
    if (MessageBoxOpen()) {
      if (x < ScreenWidth() / 2) PressOk();
      return;
    }
    PressSoftKey(x < ScreenWidth() / 2 ? SoftKey::Left : SoftKey::Right);
    return;
  }
  if (OpenPopupMenu() != nullptr) {
    PopupMenuTap(x, y);
    return;
  }
  const Window* main = MainWindow();
  if (main == nullptr || y < main->client.top || y >= main->client.bottom) return;
  TapStylus(x - main->client.left, y - main->client.top);
}

void TypeCharacter(WideChar character) {
  if (OpenPopupMenu() != nullptr || MessageBoxOpen()) return;
  PostMessage(KeyTarget(), kMsgChar, character, kSingleKeyPress);
}

void PressAltCharacter(WideChar character) {
  if (OpenPopupMenu() != nullptr || MessageBoxOpen()) return;
  PostMessage(KeyTarget(), kMsgSysChar, character, kSingleKeyPress | kAltHeld);
}

void PressOk() {
  if (MessageBoxOpen()) {
    PostMessage(TopModal(), kMsgCommand, kOkCommand, 0);
    return;
  }
  if (!DialogOpen()) return;
  const Window* bar = ActiveSoftKeyBar();
  const std::uint32_t command = bar != nullptr && bar->menuBar != nullptr
                                    ? static_cast<std::uint32_t>(bar->menuBar->leftCommand)
                                    : kOkCommand;
  PostMessage(TopModal(), kMsgCommand, command, 0);
}

void PressCancel() {
  if (!DialogOpen()) return;
  const Window* bar = ActiveSoftKeyBar();
  const std::uint32_t command = bar != nullptr && bar->menuBar != nullptr
                                    ? static_cast<std::uint32_t>(bar->menuBar->rightCommand)
                                    : kCancelCommand;
  PostMessage(TopModal(), kMsgCommand, command, 0);
}

}  // namespace platform
