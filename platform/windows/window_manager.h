// The device's bookkeeping of windows shared by its services: the fixed pool of windows, the
// main window, the stack of open modal parts (dialogs and message boxes) and the open popup
// menu, with what they decide together: which window is active, which soft-key bar shows, and
// which window may have the focus. Only platform code looks here.
#pragma once

#include <cstdint>

#include "platform/windows/window_state.h"

namespace platform {

inline constexpr int kWindowPoolSize = 32;
inline constexpr int kMaxModalDepth = 4;

// A fresh window from the pool, alive, of that kind; null when the pool is used up.
Window* AllocateWindow(WindowKind kind);
// Every window of the pool, alive or not, by index.
Window* PoolWindow(int index);
bool IsAlive(const Window* window);

// The program's first top-level window; null before it exists and after it is destroyed.
Window* MainWindow();
// Forgets every window, class, queued message and modal state (for tests and a new run).
void ResetWindows();
void ClearMessageQueue();
// Removes queued messages of a window that is going away.
void DropMessagesOf(const Window* window);

// Modal parts, innermost last. Opening one saves the screen under it; closing restores it.
bool PushModal(Window* window);
void PopModal(Window* window);
Window* TopModal();  // null when none is open
// Forgets the open parts without restoring the screen (for ResetWindows).
void ResetModalLevels();
int ModalDepth();
// The window whose title the status bar shows and whose soft-key bar is in use: the innermost
// modal part, else the main window.
Window* ActiveLevelWindow();
// True when the window is the active level's window or belongs to it (its controls, its bar).
bool BelongsToActiveLevel(const Window* window);
// The soft-key bar in use: the active level's bar; null for a message box or without a bar.
Window* ActiveSoftKeyBar();

// Saving and restoring the whole screen under a popup or modal part.
bool SaveScreen();
void RestoreScreen();
// Sizes the save buffers to the screen before the program runs, so that opening a part later
// allocates nothing.
void PrepareScreenSaves();

// Drawing of the device's own parts; each draws only when it is the one in use.
void DrawStatusBar();
void DrawSoftKeyBar(Window* bar);
void DrawActiveSoftKeyBar();
// Redraws a dialog's static text or entry field.
void DrawControl(Window* control);
// Fill colours for the device's parts.
Brush* PartWhiteBrush();
Brush* PartBlackBrush();
// A one-pixel frame just inside the rectangle (client pixels).
void DrawFrame(DrawContext* context, const Rect& rect);

// The popup menu of a bar's right button, from its resource; null when the pool is used up.
Menu* CreatePopupMenu(Window* bar, const MenuBarResource& resource);
// The popup menu opened from the active bar, or null.
Menu* OpenPopupMenu();
void OpenPopup(Menu* menu);
void ClosePopup();
// A key while the popup is open: up and down move, the action key chooses.
void PopupMenuKey(std::uint32_t keyCode);
// A stylus tap at a screen pixel while the popup is open: chooses the item under it, or closes.
void PopupMenuTap(int screenX, int screenY);
void FreeMenusOf(const Window* bar);
// Forgets every menu without closing anything (for ResetWindows).
void ResetMenus();

// The end of input: closes what is open, innermost first, then asks the main window to close;
// returns after one step, having posted what the step needs.
void CloseForEndOfInput();

}  // namespace platform
