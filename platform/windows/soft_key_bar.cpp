// The soft-key bar: two buttons in the bottom 24 pixels of the screen, the left one sending its
// command, the right one opening its popup menu; and the Back-key takeover.
#include "platform/drawing/drawing.h"
#include "platform/drawing/screen.h"
#include "platform/system/system.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/window_manager.h"

namespace platform {

namespace {

constexpr std::uint32_t kErrorResourceNotFound = 1814;
constexpr std::uint32_t kOverrideNotify = 2;

std::intptr_t SoftKeyBarProc(Window* bar, std::uint32_t message, std::uint32_t first,
                             std::uint32_t second) {
  if (message == kMsgPaint) {
    DrawContext* context = BeginPaint(bar);
    EndPaint(bar, context);
    DrawSoftKeyBar(bar);
    return 0;
  }
  return DefaultWindowProc(bar, message, first, second);
}

}  // namespace

Window* CreateSoftKeyBar(Window* owner, Instance instance, int menuBarId, std::uint32_t) {
  if (!IsAlive(owner)) return nullptr;
  const MenuBarResource* resource = FindMenuBar(instance, menuBarId);
  if (resource == nullptr) {
    SetLastError(kErrorResourceNotFound);
    return nullptr;
  }
  if (IsAlive(owner->softKeyBar)) DestroyWindow(owner->softKeyBar);
  Window* bar = AllocateWindow(WindowKind::SoftKeyBar);
  if (bar == nullptr) return nullptr;
  bar->owner = owner;
  bar->instance = instance;
  bar->procedure = SoftKeyBarProc;
  bar->menuBar = resource;
  bar->frame = {0, ScreenHeight() - kSoftKeyBarHeight, ScreenWidth(), ScreenHeight()};
  bar->client = bar->frame;
  LoadString(instance, resource->leftStringId, bar->leftLabel, Window::kLabelCapacity);
  LoadString(instance, resource->rightStringId, bar->rightLabel, Window::kLabelCapacity);
  if (resource->popupItems != nullptr && resource->popupItemCount > 0) {
    bar->popupMenu = CreatePopupMenu(bar, *resource);
  }
  bar->visible = true;
  owner->softKeyBar = bar;
  DrawSoftKeyBar(bar);
  return bar;
}

Menu* GetSoftKeyMenu(Window* bar, int buttonCommand) {
  if (!IsAlive(bar) || bar->kind != WindowKind::SoftKeyBar || bar->menuBar == nullptr) {
    return nullptr;
  }
  return buttonCommand == bar->menuBar->rightCommand ? bar->popupMenu : nullptr;
}

bool TakeOverKey(Window* bar, std::uint32_t keyCode, std::uint32_t overrideValue) {
  if (!IsAlive(bar) || bar->kind != WindowKind::SoftKeyBar || keyCode != kKeyBack) return false;
  // The low half says which options are given, the high half their values.
  const std::uint32_t mask = overrideValue & 0xFFFF;
  const std::uint32_t values = overrideValue >> 16;
  bar->takesBackKey = (mask & kOverrideNotify) != 0 && (values & kOverrideNotify) != 0;
  return true;
}

void DrawSoftKeyBar(Window* bar) {
  if (!IsAlive(bar) || !bar->visible || bar->owner != ActiveLevelWindow()) return;
  const int width = bar->client.right - bar->client.left;
  const int half = width / 2;
  DrawContext* context = GetDrawContext(bar);
  FillRect(context, {0, 0, width, kSoftKeyBarHeight}, PartWhiteBrush());
  FillRect(context, {0, 0, width, 1}, PartBlackBrush());
  if (bar->leftLabel[0] != 0 && bar->rightLabel[0] != 0) {
    FillRect(context, {half, 4, half + 1, kSoftKeyBarHeight - 4}, PartBlackBrush());
  }
  constexpr std::uint32_t kLabelFormat = kTextCentre | kTextVerticalCentre | kTextSingleLine;
  DrawText(context, bar->leftLabel, {0, 1, half, kSoftKeyBarHeight}, kLabelFormat);
  DrawText(context, bar->rightLabel, {half + 1, 1, width, kSoftKeyBarHeight}, kLabelFormat);
  ReleaseDrawContext(bar, context);
}

void DrawActiveSoftKeyBar() {
  Window* level = ActiveLevelWindow();
  if (level != nullptr) DrawSoftKeyBar(level->softKeyBar);
}

}  // namespace platform
