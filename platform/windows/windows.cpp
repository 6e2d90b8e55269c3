// Window classes and windows: the pool, creation and destruction, texts, focus and procedures.
#include "platform/base/wide_text.h"
#include "platform/drawing/drawing.h"
#include "platform/drawing/screen.h"
#include "platform/system/backend.h"
#include "platform/system/running_copy.h"
#include "platform/system/system.h"
#include "platform/windows/window_manager.h"

namespace platform {

namespace {

constexpr std::uint32_t kErrorInvalidWindow = 1400;
constexpr std::uint32_t kErrorClassExists = 1410;
constexpr std::uint32_t kErrorClassNotFound = 1407;
constexpr std::uint32_t kErrorNotEnoughMemory = 8;
constexpr int kClassPoolSize = 8;
constexpr int kClassNameCapacity = 64;

struct ClassEntry {
  bool used = false;
  WindowClass windowClass;
  WideChar name[kClassNameCapacity] = {};
};

Window windows[kWindowPoolSize];
ClassEntry classes[kClassPoolSize];
Window* mainWindow = nullptr;
Window* focusWindow = nullptr;

ClassEntry* FindClass(const WideChar* name) {
  for (ClassEntry& entry : classes) {
    if (entry.used && WideEqual(entry.name, name)) return &entry;
  }
  return nullptr;
}

Rect WholeClient(const Window& window) {
  return {0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
}

void MarkAllForPaint(Window& window) {
  window.needsPaint = true;
  window.updateRegion = WholeClient(window);
}

bool IsTextKind(WindowKind kind) {
  return kind == WindowKind::StaticText || kind == WindowKind::EditField;
}

}  // namespace

Window* AllocateWindow(WindowKind kind) {
  for (Window& window : windows) {
    if (!window.alive) {
      window = Window{};
      window.kind = kind;
      window.alive = true;
      return &window;
    }
  }
  SetLastError(kErrorNotEnoughMemory);
  return nullptr;
}

Window* PoolWindow(int index) {
  return index >= 0 && index < kWindowPoolSize ? &windows[index] : nullptr;
}

bool IsAlive(const Window* window) {
  return window != nullptr && window->alive;
}

Window* MainWindow() {
  return IsAlive(mainWindow) ? mainWindow : nullptr;
}

void ResetWindows() {
  ResetModalLevels();
  ResetMenus();
  for (Window& window : windows) window = Window{};
  for (ClassEntry& entry : classes) entry = ClassEntry{};
  mainWindow = nullptr;
  focusWindow = nullptr;
  ClearMessageQueue();
}

bool RegisterWindowClass(const WindowClass& windowClass) {
  if (windowClass.className == nullptr || windowClass.className[0] == 0) return false;
  if (FindClass(windowClass.className) != nullptr) {
    SetLastError(kErrorClassExists);
    return false;
  }
  for (ClassEntry& entry : classes) {
    if (!entry.used) {
      entry.used = true;
      entry.windowClass = windowClass;
      CopyWide(entry.name, kClassNameCapacity, windowClass.className);
      entry.windowClass.className = entry.name;
      return true;
    }
  }
  SetLastError(kErrorNotEnoughMemory);
  return false;
}

Window* CreateTopWindow(const WideChar* className, const WideChar* title, std::uint32_t style,
                        int x, int y, int width, int height, Instance instance) {
  ClassEntry* entry = FindClass(className);
  if (entry == nullptr) {
    SetLastError(kErrorClassNotFound);
    return nullptr;
  }
  Window* window = AllocateWindow(WindowKind::TopLevel);
  if (window == nullptr) return nullptr;
  window->windowClass = &entry->windowClass;
  window->procedure = entry->windowClass.procedure;
  window->instance = instance;
  if (x == kDefaultPosition && y == kDefaultPosition && width == kDefaultPosition &&
      height == kDefaultPosition) {
    window->frame = {0, kStatusBarHeight, ScreenWidth(), ScreenHeight() - kStatusBarHeight};
  } else {
    window->frame = {x, y, x + width, y + height};
  }
  window->client = window->frame;
  CopyWide(window->text, Window::kTextCapacity, title);
  window->visible = (style & kStyleVisible) != 0;
  if (window->visible) MarkAllForPaint(*window);
  if (MainWindow() == nullptr) mainWindow = window;

  if (SendMessage(window, kMsgCreate, 0, 0) == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  if (!window->alive) return nullptr;
  if (window == MainWindow()) DrawStatusBar();
  if (window->visible) SendMessage(window, kMsgActivate, 1, 0);
  return window;
}

bool DestroyWindow(Window* window) {
  if (!IsAlive(window) || window->kind == WindowKind::Remote) {
    SetLastError(kErrorInvalidWindow);
    return false;
  }
  SendMessage(window, kMsgDestroy, 0, 0);
  // What the window owns (a bar, a dialog's controls) goes with it.
  for (Window& owned : windows) {
    if (owned.alive && owned.owner == window && &owned != window) DestroyWindow(&owned);
  }
  if (!window->alive) return true;  // destroyed while handling its own destruction
  if (window->kind == WindowKind::SoftKeyBar) {
    FreeMenusOf(window);
    if (IsAlive(window->owner) && window->owner->softKeyBar == window) {
      window->owner->softKeyBar = nullptr;
    }
  }
  if (focusWindow == window) focusWindow = nullptr;
  window->alive = false;
  window->visible = false;
  window->needsPaint = false;
  DropMessagesOf(window);
  if (window == mainWindow) mainWindow = nullptr;
  return true;
}

Window* FindTopWindow(const WideChar* className, const WideChar* title) {
  for (Window& window : windows) {
    if (!window.alive || window.kind != WindowKind::TopLevel) continue;
    if (className != nullptr &&
        (window.windowClass == nullptr || !WideEqual(window.windowClass->className, className))) {
      continue;
    }
    if (title != nullptr && !WideEqual(window.text, title)) continue;
    return &window;
  }
  if (className != nullptr && !HoldsRunningCopyLock()) return FindRunningCopyWindow(className);
  return nullptr;
}

void ShowWindow(Window* window, int showCommand) {
  if (!IsAlive(window) || window->kind == WindowKind::Remote) return;
  if (showCommand == 0) {
    window->visible = false;
    return;
  }
  if (window->visible) return;
  window->visible = true;
  if (window->kind == WindowKind::SoftKeyBar) {
    DrawSoftKeyBar(window);
    return;
  }
  MarkAllForPaint(*window);
  if (window->kind == WindowKind::TopLevel) SendMessage(window, kMsgActivate, 1, 0);
}

void UpdateWindow(Window* window) {
  if (!IsAlive(window) || !window->visible || !window->needsPaint) return;
  SendMessage(window, kMsgPaint, 0, 0);
}

void MoveWindow(Window* window, int x, int y, int width, int height, bool repaint) {
  if (!IsAlive(window) || window->kind == WindowKind::Remote) return;
  window->frame = {x, y, x + width, y + height};
  window->client = window->frame;
  if (repaint) {
    MarkAllForPaint(*window);
  } else if (window->needsPaint) {
    const Rect whole = WholeClient(*window);
    Rect& region = window->updateRegion;
    if (region.right > whole.right) region.right = whole.right;
    if (region.bottom > whole.bottom) region.bottom = whole.bottom;
    if (region.right <= region.left || region.bottom <= region.top) window->needsPaint = false;
  }
}

Rect GetWindowRect(Window* window) {
  return IsAlive(window) ? window->frame : Rect{};
}

void SetWindowText(Window* window, const WideChar* text) {
  if (!IsAlive(window) || window->kind == WindowKind::Remote) return;
  CopyWide(window->text, Window::kTextCapacity, text);
  if (window == ActiveLevelWindow()) DrawStatusBar();
  if (IsTextKind(window->kind)) DrawControl(window);
}

int GetWindowTextLength(Window* window) {
  return IsAlive(window) ? WideLength(window->text) : 0;
}

int GetWindowText(Window* window, WideChar* buffer, int capacity) {
  if (!IsAlive(window)) return CopyWide(buffer, capacity, nullptr);
  return CopyWide(buffer, capacity, window->text);
}

bool BringToFront(Window* window, bool) {
  if (!IsAlive(window)) return false;
  if (window->kind == WindowKind::Remote) return AskRunningCopyToFront(window);
  CurrentBackend().bringToFront();
  return true;
}

void SetFocus(Window* window) {
  if (window != nullptr && (!IsAlive(window) || window->kind == WindowKind::Remote)) return;
  // While a modal part is open, the windows under it are disabled and cannot take the focus.
  if (window != nullptr && !BelongsToActiveLevel(window)) return;
  if (window == focusWindow) return;
  Window* previous = focusWindow;
  focusWindow = window;
  if (IsAlive(previous)) {
    SendMessage(previous, kMsgKillFocus, 0, 0);
    if (previous->kind == WindowKind::EditField) DrawControl(previous);
  }
  if (IsAlive(window) && window->kind == WindowKind::EditField) DrawControl(window);
}

Window* GetFocus() {
  return IsAlive(focusWindow) ? focusWindow : nullptr;
}

std::intptr_t GetWindowUserData(Window* window) {
  if (!IsAlive(window)) {
    SetLastError(kErrorInvalidWindow);
    return 0;
  }
  return window->userData;
}

std::intptr_t SetWindowUserData(Window* window, std::intptr_t value) {
  if (!IsAlive(window)) {
    SetLastError(kErrorInvalidWindow);
    return 0;
  }
  const std::intptr_t previous = window->userData;
  window->userData = value;
  return previous;
}

WindowProc GetWindowProc(Window* window) {
  if (!IsAlive(window)) {
    SetLastError(kErrorInvalidWindow);
    return nullptr;
  }
  return window->procedure;
}

WindowProc SetWindowProc(Window* window, WindowProc procedure) {
  if (!IsAlive(window) || procedure == nullptr) {
    SetLastError(kErrorInvalidWindow);
    return nullptr;
  }
  const WindowProc previous = window->procedure;
  window->procedure = procedure;
  return previous;
}

std::intptr_t CallWindowProc(WindowProc procedure, Window* window, std::uint32_t message,
                             std::uint32_t first, std::uint32_t second) {
  if (procedure == nullptr) return 0;
  return procedure(window, message, first, second);
}

std::intptr_t DefaultWindowProc(Window* window, std::uint32_t message, std::uint32_t first,
                                std::uint32_t) {
  if (!IsAlive(window)) return 0;
  switch (message) {
    case kMsgPaint: {
      // Validates what awaited painting, so that the paint request does not come again.
      DrawContext* context = BeginPaint(window);
      EndPaint(window, context);
      return 0;
    }
    case kMsgActivate:
      if ((first & 0xFFFF) != 0) SetFocus(window);
      return 0;
    default:
      return 0;
  }
}

}  // namespace platform
