// Drawing of the device's own parts: the status bar, and the helpers its other parts share.
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/windows/window_manager.h"

namespace platform {

namespace {
Brush* blackBrush = nullptr;
Window* statusBar = nullptr;

Window* StatusBarWindow() {
  if (IsAlive(statusBar) && statusBar->kind == WindowKind::StatusBar) return statusBar;
  statusBar = AllocateWindow(WindowKind::StatusBar);
  if (statusBar != nullptr) {
    statusBar->frame = {0, 0, ScreenWidth(), kStatusBarHeight};
    statusBar->client = statusBar->frame;
  }
  return statusBar;
}
}  // namespace

Brush* PartWhiteBrush() {
  return WhiteStockBrush();
}

Brush* PartBlackBrush() {
  if (blackBrush == nullptr) blackBrush = CreateSolidBrush({0, 0, 0});
  return blackBrush;
}

void DrawFrame(DrawContext* context, const Rect& rect) {
  const PixelPoint corners[] = {{rect.left, rect.top},
                                {rect.right - 1, rect.top},
                                {rect.right - 1, rect.bottom - 1},
                                {rect.left, rect.bottom - 1},
                                {rect.left, rect.top - 1}};
  DrawPolyline(context, corners, 5);
}

void DrawStatusBar() {
  Window* bar = StatusBarWindow();
  if (bar == nullptr) return;
  const Window* level = ActiveLevelWindow();
  const int width = ScreenWidth();
  DrawContext* context = GetDrawContext(bar);
  FillRect(context, {0, 0, width, kStatusBarHeight - 1}, PartWhiteBrush());
  FillRect(context, {0, kStatusBarHeight - 1, width, kStatusBarHeight}, PartBlackBrush());
  if (level != nullptr) {
    DrawText(context, level->text, {2, 2, width - 2, 2 + kLineHeight}, kTextSingleLine);
  }
  ReleaseDrawContext(bar, context);
}

}  // namespace platform
