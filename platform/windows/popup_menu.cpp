// The popup menu of a soft key: drawn over the bottom right of the client area, above the bar;
// up and down move the highlight, the action key chooses and sends the item's command.
#include "platform/base/effects_log.h"
#include "platform/base/wide_text.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/font.h"
#include "platform/drawing/screen.h"
#include "platform/windows/shell_parts.h"
#include "platform/windows/window_manager.h"

namespace platform {

struct Menu {
  bool inUse = false;
  Window* bar = nullptr;
  static constexpr int kItemCapacity = 16;
  int commands[kItemCapacity] = {};
  const WideChar* texts[kItemCapacity] = {};
  bool checked[kItemCapacity] = {};
  int count = 0;
  int highlighted = 0;
};

namespace {

constexpr int kMenuPoolSize = 8;
constexpr int kItemHeight = kLineHeight + 2;
constexpr int kCheckColumn = 14;
constexpr int kPadding = 4;

Menu menus[kMenuPoolSize];
Menu* openMenu = nullptr;
Window* popupWindow = nullptr;

Rect PopupFrame(const Menu& menu) {
  int textWidth = 0;
  for (int i = 0; i < menu.count; ++i) {
    const int width = TextWidth(menu.texts[i], -1);
    if (width > textWidth) textWidth = width;
  }
  const int screenWidth = ScreenWidth();
  int width = kCheckColumn + textWidth + 2 * kPadding + 2;
  if (width < screenWidth / 2) width = screenWidth / 2;
  if (width > screenWidth) width = screenWidth;
  const int bottom = ScreenHeight() - kSoftKeyBarHeight;
  int top = bottom - menu.count * kItemHeight - 2;
  if (top < kStatusBarHeight) top = kStatusBarHeight;
  return {screenWidth - width, top, screenWidth, bottom};
}

void DrawCheckMark(DrawContext* context, int left, int top) {
  const PixelPoint tick[] = {
      {left + 3, top + 8}, {left + 6, top + 11}, {left + 12, top + 4}, {left + 13, top + 3}};
  DrawPolyline(context, tick, 4);
}

void DrawPopup() {
  if (openMenu == nullptr || !IsAlive(popupWindow)) return;
  const Menu& menu = *openMenu;
  const int width = popupWindow->client.right - popupWindow->client.left;
  const int height = popupWindow->client.bottom - popupWindow->client.top;
  DrawContext* context = GetDrawContext(popupWindow);
  FillRect(context, {0, 0, width, height}, PartWhiteBrush());
  DrawFrame(context, {0, 0, width, height});
  for (int i = 0; i < menu.count; ++i) {
    const int top = 1 + i * kItemHeight;
    if (menu.checked[i]) DrawCheckMark(context, 1, top + 1);
    DrawText(context, menu.texts[i], {1 + kCheckColumn + kPadding, top + 1, width - 1, top + 17},
             kTextSingleLine);
    if (i == menu.highlighted) DrawFrame(context, {1, top, width - 1, top + kItemHeight});
  }
  ReleaseDrawContext(popupWindow, context);
}

void ChooseHighlighted() {
  const int command = openMenu->commands[openMenu->highlighted];
  Window* owner = openMenu->bar->owner;
  ClosePopup();
  PostMessage(owner, kMsgCommand, static_cast<std::uint32_t>(command), 0);
}

}  // namespace

Menu* CreatePopupMenu(Window* bar, const MenuBarResource& resource) {
  for (Menu& menu : menus) {
    if (menu.inUse) continue;
    menu = Menu{};
    menu.inUse = true;
    menu.bar = bar;
    const int count = resource.popupItemCount < Menu::kItemCapacity ? resource.popupItemCount
                                                                    : Menu::kItemCapacity;
    for (int i = 0; i < count; ++i) {
      menu.commands[i] = resource.popupItems[i].command;
      menu.texts[i] = resource.popupItems[i].text;
      menu.checked[i] = resource.popupItems[i].checked;
    }
    menu.count = count;
    return &menu;
  }
  return nullptr;
}

void FreeMenusOf(const Window* bar) {
  for (Menu& menu : menus) {
    if (!menu.inUse || menu.bar != bar) continue;
    if (openMenu == &menu) ClosePopup();
    menu = Menu{};
  }
}

void ResetMenus() {
  for (Menu& menu : menus) menu = Menu{};
  openMenu = nullptr;
  popupWindow = nullptr;
}

int CheckMenuItem(Menu* menu, int command, std::uint32_t flags) {
  if (menu == nullptr || !menu->inUse) return -1;
  for (int i = 0; i < menu->count; ++i) {
    if (menu->commands[i] != command) continue;
    const int previous = static_cast<int>(menu->checked[i] ? kMenuChecked : kMenuUnchecked);
    menu->checked[i] = (flags & kMenuChecked) != 0;
    LogEffect("check %d %s", command, menu->checked[i] ? "on" : "off");
    if (menu == openMenu) DrawPopup();
    return previous;
  }
  return -1;
}

Menu* OpenPopupMenu() {
  return openMenu;
}

void OpenPopup(Menu* menu) {
  if (menu == nullptr || !menu->inUse || menu->count == 0 || openMenu != nullptr) return;
  Window* window = AllocateWindow(WindowKind::PopupMenu);
  if (window == nullptr) return;
  if (!SaveScreen()) {
    DestroyWindow(window);
    return;
  }
  window->owner = menu->bar;
  window->frame = PopupFrame(*menu);
  window->client = window->frame;
  popupWindow = window;
  openMenu = menu;
  menu->highlighted = 0;
  SendMessage(menu->bar->owner, kMsgInitMenuPopup, 0, 0);
  DrawPopup();
}

void ClosePopup() {
  if (openMenu == nullptr) return;
  openMenu = nullptr;
  if (IsAlive(popupWindow)) DestroyWindow(popupWindow);
  popupWindow = nullptr;
  RestoreScreen();
}

void PopupMenuKey(std::uint32_t keyCode) {
  if (openMenu == nullptr) return;
  Menu& menu = *openMenu;
  switch (keyCode) {
    case kKeyUp:
      menu.highlighted = (menu.highlighted + menu.count - 1) % menu.count;
      DrawPopup();
      break;
    case kKeyDown:
      menu.highlighted = (menu.highlighted + 1) % menu.count;
      DrawPopup();
      break;
    case kKeyAction:
      ChooseHighlighted();
      break;
    default:
      break;
  }
}

void PopupMenuTap(int screenX, int screenY) {
  if (openMenu == nullptr || !IsAlive(popupWindow)) return;
  const Rect frame = popupWindow->frame;
  const int item = (screenY - frame.top - 1) / kItemHeight;
  if (screenX < frame.left || screenX >= frame.right || screenY <= frame.top ||
      item >= openMenu->count) {
    ClosePopup();
    return;
  }
  openMenu->highlighted = item;
  ChooseHighlighted();
}

}  // namespace platform
