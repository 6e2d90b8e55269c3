// Window classes, windows and the message queue of the stand-in device.
#pragma once

#include <cstdint>

#include "platform/base/types.h"

namespace platform {

// Message numbers the trainer relies on.
inline constexpr std::uint32_t kMsgCreate = 1;
inline constexpr std::uint32_t kMsgDestroy = 2;
inline constexpr std::uint32_t kMsgActivate = 6;
inline constexpr std::uint32_t kMsgKillFocus = 8;
inline constexpr std::uint32_t kMsgPaint = 15;
inline constexpr std::uint32_t kMsgClose = 16;
inline constexpr std::uint32_t kMsgQuit = 18;
inline constexpr std::uint32_t kMsgSettingChange = 26;
inline constexpr std::uint32_t kMsgKeyDown = 256;
inline constexpr std::uint32_t kMsgChar = 0x102;
inline constexpr std::uint32_t kMsgSysChar = 0x106;  // a character typed together with Alt
inline constexpr std::uint32_t kMsgInitDialog = 272;
inline constexpr std::uint32_t kMsgCommand = 273;
inline constexpr std::uint32_t kMsgInitMenuPopup = 279;
inline constexpr std::uint32_t kMsgStylusMove = 512;
inline constexpr std::uint32_t kMsgStylusDown = 513;
inline constexpr std::uint32_t kMsgStylusUp = 514;
inline constexpr std::uint32_t kMsgRightButtonUp = 517;
inline constexpr std::uint32_t kMsgHotKey = 786;
inline constexpr std::uint32_t kMsgEditInputMode = 0xDE;
// The device's own: the program may be ended without another message before long (the page is
// hidden, frozen or going away), so it keeps now what it keeps when it ends, and goes on.
inline constexpr std::uint32_t kMsgKeepState = 0x3F0;

inline constexpr std::uint32_t kActivateInactive = 0;
inline constexpr std::uint32_t kHotKeyRelease = 0x1000;
inline constexpr std::uint32_t kStyleVisible = 0x10000000;
inline constexpr std::int32_t kDefaultPosition = INT32_MIN;

// Virtual-key codes of the keypad.
inline constexpr std::uint32_t kKeyAction = 13;
inline constexpr std::uint32_t kKeyBack = 27;
inline constexpr std::uint32_t kKeyLeft = 37;
inline constexpr std::uint32_t kKeyUp = 38;
inline constexpr std::uint32_t kKeyRight = 39;
inline constexpr std::uint32_t kKeyDown = 40;
inline constexpr std::uint32_t kKeyStar = 119;
inline constexpr std::uint32_t kKeyPound = 120;

// Show commands.
inline constexpr int kShowNormal = 1;

using WindowProc = std::intptr_t (*)(Window* window, std::uint32_t message, std::uint32_t first,
                                     std::uint32_t second);

struct Message {
  Window* window = nullptr;
  std::uint32_t message = 0;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
};

struct WindowClass {
  std::uint32_t style = 0;
  WindowProc procedure = nullptr;
  Instance instance = nullptr;
  int iconId = 0;
  Brush* background = nullptr;
  const WideChar* className = nullptr;
};

bool RegisterWindowClass(const WindowClass& windowClass);

// A top-level window of a registered class. kDefaultPosition in all four values gives the
// device's default rectangle for a main window: left 0, top 20 (below the status bar), the
// screen's width, and bottom 20 pixels above the screen's bottom. A main window that has a
// soft-key bar takes 24 pixels off that bottom and moves itself with the right and bottom
// coordinates as width and height, which lands its bottom exactly on the soft-key bar's top.
// The client area is the whole window (the title shows in the status bar). Sends kMsgCreate
// before returning, and kMsgActivate when the window is visible; null when the class is unknown
// or the creation message answers -1. The first top-level window is the device's main window.
Window* CreateTopWindow(const WideChar* className, const WideChar* title, std::uint32_t style,
                        int x, int y, int width, int height, Instance instance);
bool DestroyWindow(Window* window);
Window* FindTopWindow(const WideChar* className, const WideChar* title);

void ShowWindow(Window* window, int showCommand);
void UpdateWindow(Window* window);  // sends a pending paint at once
void MoveWindow(Window* window, int x, int y, int width, int height, bool repaint);
Rect GetWindowRect(Window* window);  // screen coordinates
void SetWindowText(Window* window, const WideChar* text);
int GetWindowTextLength(Window* window);
// Copies at most capacity - 1 characters and a terminator; the count copied.
int GetWindowText(Window* window, WideChar* buffer, int capacity);
// Brings the window (and, with ownedPopups, the pop-ups it owns) to the front; a window of
// another running copy is asked through the running-copy guard.
bool BringToFront(Window* window, bool ownedPopups);
void SetFocus(Window* window);
Window* GetFocus();

std::intptr_t GetWindowUserData(Window* window);
std::intptr_t SetWindowUserData(Window* window, std::intptr_t value);  // the previous value
WindowProc GetWindowProc(Window* window);
WindowProc SetWindowProc(Window* window, WindowProc procedure);  // the previous procedure
std::intptr_t CallWindowProc(WindowProc procedure, Window* window, std::uint32_t message,
                             std::uint32_t first, std::uint32_t second);
std::intptr_t DefaultWindowProc(Window* window, std::uint32_t message, std::uint32_t first,
                                std::uint32_t second);

// The queue holds 256 messages; false when it is full or the window does not exist.
bool PostMessage(Window* window, std::uint32_t message, std::uint32_t first, std::uint32_t second);
std::intptr_t SendMessage(Window* window, std::uint32_t message, std::uint32_t first,
                          std::uint32_t second);
void PostQuitMessage(int exitCode);
// Waits for the next message of any window of the program; false for the quit message, whose
// exit code is then in message.first. Order: posted messages, then the quit message, then a
// paint message for a window that needs painting, then new input from the device.
bool GetMessage(Message& message);
// Posts the character message of a key message when the key types a character: the digit keys
// 48..57 type '0'..'9', the star key (119) '*', the pound key (120) '#'.
void TranslateMessage(const Message& message);
std::intptr_t DispatchMessage(const Message& message);

AcceleratorTable* LoadAccelerators(Instance instance, int id);
// Sends the command of an accelerator that the message matches to the window; true when it did.
// A character message (kMsgChar) matches an entry without Alt, a kMsgSysChar one with Alt.
bool TranslateAccelerator(Window* window, AcceleratorTable* table, const Message& message);

}  // namespace platform
